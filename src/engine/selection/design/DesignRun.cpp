/*
 * Holds the ways a design run ends or goes on: refusals that warn, the final check before results
 * are shown, and the bookkeeping of work done. The yes-or-no steps warn before returning false, so
 * a caller only has to return.
 */
#include "selection/design/DesignRun.h"

#include "common/Messages.h"
#include "thermal/Precision.h"

#include <algorithm>

namespace kordel::design {

namespace {

constexpr auto& finite = IsFinite;

}  // namespace

DesignResult DesignRun::refuse(const char* text)
{
    dialogs.warn(kWarningCaption, text);
    result.done = false;
    result.refresh = false;
    return result;
}

bool DesignRun::fail(const char* text)
{
    dialogs.warn(kWarningCaption, text);
    return false;
}

bool DesignRun::shownFieldsFinite() const
{
    // A single infinite or NaN field turns the whole result into a refusal in shown().
    for (float v : {s.channelVelocity1, s.channelVelocity2, s.portVelocity1, s.portVelocity2, s.pressureDrop1,
                    s.pressureDrop2, s.kFouled, s.kClean, s.lmtd, s.requiredArea, s.exchangeArea, s.margin,
                    s.plateCountHigh, s.plateCountMedium, s.plateCountLow, s.passes1, s.passes2})
        if (!finite(v))
            return false;
    return true;
}

DesignResult DesignRun::shown()
{
    if (!shownFieldsFinite())
        return refuse(msg::kResultNotANumber);
    result.done = true;
    result.refresh = true;
    return result;
}

bool DesignRun::mayRateAnother()
{
    // Tested before counting: with a limit of 3, three calls pass and the fourth fails, leaving
    // the count at 3.
    if (result.candidates >= limits.candidates)
        return fail(msg::kDesignTooMuchWork);
    ++result.candidates;
    return true;
}

bool DesignRun::distributed(const Distribution& d)
{
    // Keeps the largest step count of any one division, not a sum, and includes divisions that
    // fail below.
    result.distributionSteps = std::max(result.distributionSteps, d.steps);
    if (d.status == DistributeStatus::NoChannels)
        return fail(msg::kDesignNoChannels);
    if (d.status == DistributeStatus::Diverges)
        return fail(msg::kDesignDistributionDiverges);
    return true;
}

}  // namespace kordel::design
