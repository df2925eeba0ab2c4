// The design's entry: the refusals before anything is rated, the context
// the searches share (selection/design/DesignContext.h), then the search of
// the arrangement and the phase of circuit 1 (SimpleSearches.h for 中-only
// and wide/narrow plates, MixedPackSearch.h for mixed 高/中/低 packs).

#include "selection/Design.h"

#include "common/Messages.h"
#include "selection/Arrangement.h"
#include "selection/PlateLimits.h"
#include "selection/design/DesignContext.h"
#include "selection/design/DesignRun.h"
#include "selection/design/MixedPackSearch.h"
#include "selection/design/SimpleSearches.h"

#include <vector>

namespace kordel {

namespace {

using design::DesignContext;
using design::DesignRun;
using design::MixedPackSearch;

void clearResults(SelectionCase& s)
{
    s.channelVelocity1 = s.channelVelocity2 = 0;
    s.plateCountHigh = s.plateCountMedium = s.plateCountLow = 0;
    s.portVelocity1 = s.portVelocity2 = 0;
    s.passes1 = s.passes2 = 0;
    s.kClean = s.kFouled = 0;
    s.requiredArea = s.exchangeArea = 0;
    s.pressureDrop1 = s.pressureDrop2 = 0;
    s.margin = 0;
}

DesignResult runDesign(DesignRun& run, MixedSearch search)
{
    SelectionCase& s = run.s;
    ReferenceData& data = run.data;
    clearResults(s);
    // A plate row no physical plate can have: refused before anything else.
    const std::vector<PlateModel> rows = s.modelName.empty()
        ? std::vector<PlateModel>{}
        : ModelRows(data, s.modelName, s.heatBalance.companyName);
    if (const auto implausible = ImplausiblePlateData(rows, s.modelName))
        return run.refuse(implausible->c_str());
    if (s.modelName.empty())
        return run.refuse(msg::kSelectModel);
    if (s.plateMaterial.empty())
        return run.refuse(msg::kSelectPlateMaterial);
    if (s.gasketMaterial.empty())
        return run.refuse(msg::kSelectGasketMaterial);
    run.result.controls = LoadPlateModel(s, rows);
    const bool condensing = s.circuit1.inletPhase == kPhaseCodeGas;
    if (s.arrangementType != HighLow && s.arrangementType != MediumOnly && s.arrangementType != WideNarrow)
        return run.refuse(msg::kOtherArrangement);
    DesignContext ctx;
    if (!PrepareDesign(run, condensing, ctx))
        return run.result;
    if (s.arrangementType == HighLow) {
        MixedPackSearch mixed(run, ctx, search);
        return condensing ? mixed.condensingPacks() : mixed.singlePhasePacks();
    }
    return condensing ? CondensingPacks(run, ctx) : SinglePhasePacksOverPasses(run, ctx);
}

}  // namespace

DesignResult RunDesign(SelectionCase& s, bool wideOnCircuit1, ReferenceData& data, Dialogs& dialogs,
                       const std::function<void(SelectionCase&)>& beforeCheck, MixedSearch search,
                       const DesignLimits& limits)
{
    DesignRun run(s, wideOnCircuit1, data, dialogs, beforeCheck, limits);
    return runDesign(run, search);
}

}  // namespace kordel
