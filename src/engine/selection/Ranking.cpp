#include "selection/Ranking.h"

#include "selection/Design.h"
#include "selection/SelectionOpening.h"

#include <algorithm>

namespace kordel {

namespace {

RankedDesign designOne(const std::string& model, const DesignStartFactory& start, ReferenceData& data)
{
    RecordingDialogs dialogs;
    DesignStart begun = start(model, dialogs);
    RankedDesign d;
    d.selection = std::move(begun.selection);
    SelectionCase& s = d.selection;
    const DesignResult r = RunDesign(s, begun.wideOnCircuit1, data, dialogs, begun.beforeCheck);
    d.modelName = model;
    d.arrangementType = s.arrangementType;
    d.plateCountHigh = s.plateCountHigh;
    d.plateCountMedium = s.plateCountMedium;
    d.plateCountLow = s.plateCountLow;
    d.passes1 = s.passes1;
    d.passes2 = s.passes2;
    d.refused = !r.done;
    if (r.done)
        d.exchangeArea = s.exchangeArea;
    d.margin = s.margin;
    d.pressureDrop1 = s.pressureDrop1;
    d.pressureDrop2 = s.pressureDrop2;
    d.messages = std::move(dialogs.messages);
    return d;
}

}  // namespace

Ranking RankDesigns(const std::vector<std::string>& models, const DesignStartFactory& start, ReferenceData& data,
                    const RankingProgress& progress)
{
    Ranking ranking;
    ranking.designs.reserve(models.size());
    for (const std::string& model : models) {
        ranking.designs.push_back(designOne(model, start, data));
        if (progress && !progress(ranking.designs.size(), models.size())) {
            ranking.cancelled = ranking.designs.size() < models.size();
            break;
        }
    }
    // Stable: equal areas, and the refused designs among themselves, keep
    // the order of the list.
    std::stable_sort(ranking.designs.begin(), ranking.designs.end(), [](const RankedDesign& a, const RankedDesign& b) {
        if (!a.exchangeArea || !b.exchangeArea)
            return a.exchangeArea.has_value() && !b.exchangeArea.has_value();
        return *a.exchangeArea < *b.exchangeArea;
    });
    return ranking;
}

Ranking RankCompanyDesigns(const std::string& company, const DesignStartFactory& start, ReferenceData& data,
                           const RankingProgress& progress)
{
    return RankDesigns(ModelList(data, company), start, data, progress);
}

}  // namespace kordel
