/*
 * Takes a list of models to a ranked list of designs, one model at a time. For each model the
 * factory makes a start, the design fills that case in place, and a pack that was found is then
 * checked on a copy. One message record runs through these steps, and the reasons are read from
 * its end, so each step's outcome must be taken before the next step adds messages. Sorting comes
 * last and also covers a run that was cancelled.
 */
#include "selection/Ranking.h"

#include "common/Messages.h"
#include "selection/Check.h"
#include "selection/Design.h"
#include "selection/SelectionHandlers.h"
#include "selection/SelectionOpening.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kordel {

RankedDesign DesignAndCheck(const std::string& model, const DesignStartFactory& start, ReferenceData& data)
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
    // The area stays empty on a refusal, and OrderDesigns tells models without a pack by that. The
    // figures below are copied either way, so read them together with refused.
    if (r.done)
        d.exchangeArea = s.exchangeArea;
    d.margin = s.margin;
    d.pressureDrop1 = s.pressureDrop1;
    d.pressureDrop2 = s.pressureDrop2;
    const auto warned = [&](const char* text) {
        return std::any_of(dialogs.messages.begin(), dialogs.messages.end(),
                           [&](const RecordedMessage& m) { return m.text == text; });
    };
    if (!r.done && !dialogs.messages.empty())
        d.reasons.push_back(dialogs.messages.back().text);  // the design's refusal
    // A design can end without a message of its own, and then the last recorded text may be this
    // very warning; the test on the front keeps it from being listed twice.
    if (warned(msg::kPortVelocityTooHigh) && (d.reasons.empty() || d.reasons.front() != msg::kPortVelocityTooHigh))
        d.reasons.emplace_back(msg::kPortVelocityTooHigh);
    // Copied before the check runs, so the check's messages stay out of it.
    d.messages = dialogs.messages;
    if (!r.done)
        return d;

    // 校验 after 设计: the dialog shows the design's fields, the check takes
    // them back from the controls.
    SelectionCase& c = d.checkedSelection;
    c = s;
    ShowAndReadBack(c);
    // Only a message added after this point belongs to the check. Without the count, a check that
    // failed silently would be given an older text as its reason.
    const std::size_t before = dialogs.messages.size();
    if (RunCheck(c, begun.wideOnCircuit1, data, dialogs).done) {
        d.checked = PackCheck{c.exchangeArea,  c.requiredArea,  c.margin,        c.pressureDrop1,
                                c.pressureDrop2, c.portVelocity1, c.portVelocity2, c.kFouled};
    } else if (dialogs.messages.size() > before) {
        d.reasons.push_back(dialogs.messages.back().text);
    }
    // Both tests are needed: a check that fails silently leaves reasons empty, and a port velocity
    // warning can stand beside a successful check.
    d.usable = d.checked && d.reasons.empty();
    return d;
}

void OrderDesigns(std::vector<RankedDesign>& designs)
{
    const auto group = [](const RankedDesign& d) { return d.usable ? 0 : d.exchangeArea ? 1 : 2; };
    // An area that is not a number goes last in its group, so the order stays strict.
    const auto area = [](const RankedDesign& d) {
        const float a = d.checked ? d.checked->exchangeArea : d.exchangeArea.value_or(0.0f);
        return std::isnan(a) ? std::numeric_limits<float>::infinity() : a;
    };
    std::stable_sort(designs.begin(), designs.end(), [&](const RankedDesign& a, const RankedDesign& b) {
        if (group(a) != group(b))
            return group(a) < group(b);
        // Designs without a pack compare as equal, so the stable sort leaves them in list order. A
        // usable pack of 12 ㎡ still precedes an unusable one of 8 ㎡, since the group decides
        // first.
        return group(a) < 2 && area(a) < area(b);
    });
}

Ranking RankDesigns(const std::vector<std::string>& models, const DesignStartFactory& start, ReferenceData& data,
                    const RankingProgress& progress)
{
    const ReadingOperation operation(data);  // each model's plate rows read once for all its dialogs
    Ranking ranking;
    ranking.designs.reserve(models.size());
    for (const std::string& model : models) {
        ranking.designs.push_back(DesignAndCheck(model, start, data));
        // Stopping after the last model is no cancellation: with 3 of 3 designed, 3 < 3 is false.
        if (progress && !progress(ranking.designs.size(), models.size())) {
            ranking.cancelled = ranking.designs.size() < models.size();
            break;
        }
    }
    OrderDesigns(ranking.designs);
    return ranking;
}

Ranking RankCompanyDesigns(const std::string& company, const DesignStartFactory& start, ReferenceData& data,
                           const RankingProgress& progress)
{
    const ReadingOperation operation(data);  // the model names read once for the list and every dialog
    return RankDesigns(ModelList(data, company), start, data, progress);
}

}  // namespace kordel
