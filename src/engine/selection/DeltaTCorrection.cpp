/*
 * Settles F by plate-count arithmetic alone when the passes are equal. Otherwise R and P of the
 * four end temperatures lead to a suggested η, which is only a local value: F in the case changes
 * when the user accepts the correction dialog, not when η is computed.
 */
#include "selection/DeltaTCorrection.h"

#include "common/Messages.h"
#include "selection/Arrangement.h"
#include "thermal/CorrectionFactor.h"
#include "thermal/Precision.h"

#include <cmath>

namespace kordel {

namespace {

float plateCount(const SelectionCase& c)
{
    if (c.arrangementType == HighLow)
        return Stored(Extended(c.plateCountLow) + c.plateCountMedium + c.plateCountHigh);
    return c.plateCountMedium;
}

// The correction dialog with R, P and η: OK makes the η read back both the
// dialog's η and F; any other close changes neither.
void confirmInDialog(SelectionCase& c, Dialogs& dialogs, float r, float p, float& eta)
{
    if (const std::optional<float> answer = dialogs.askCorrection(r, p, eta)) {
        eta = *answer;
        c.deltaTCorrection = *answer;
    }
}

void askUserToCorrect(SelectionCase& c, Dialogs& dialogs, float r, float p, float& eta)
{
    eta = 1.0f;
    dialogs.warn(kWarningCaption, msg::kCorrectionByUser, MessageIcon::Warning);
    confirmInDialog(c, dialogs, r, p, eta);
}

void unequalPassFactor(SelectionCase& c, Dialogs& dialogs)
{
    const HeatBalanceCase& b = c.heatBalance;
    float r = Stored((Extended(b.inletTemp1) - b.outletTemp1) / (Extended(b.outletTemp2) - b.inletTemp2));
    const float p = Stored((Extended(b.outletTemp2) - b.inletTemp2) / (Extended(b.inletTemp1) - b.inletTemp2));
    // The closed form of this factor has R − 1 as a divisor, so R = 1 is moved slightly off.
    // Cooling 120 to 80 ℃ against 40 to 80 ℃ gives R = 40/40 = 1 and P = 40/80 = 0.5.
    if (r == 1)
        r = 1.01f;
    const float s = RootOfRatioSquaredPlusOne(r);

    float eta = 0;
    // The smaller pass count decides: 1 and 2 passes take the first branch, 2 and 3 the second, 3
    // and 4 ask the user.
    if (c.passes1 == 1 || c.passes2 == 1)
        eta = OneShellPassFactor(r, p, s);
    else if (c.passes1 == 2 || c.passes2 == 2)
        eta = TwoShellPassFactor(r, p, s);
    else
        askUserToCorrect(c, dialogs, r, p, eta);

    // A NaN factor fails the range too.
    const bool inRange = eta < 1.00001 && eta > 0.4;
    // An η of exactly 1 is in range; a value outside is replaced by 1 as the suggestion.
    if (!inRange)
        askUserToCorrect(c, dialogs, r, p, eta);
    else
        confirmInDialog(c, dialogs, r, p, eta);
}

}  // namespace

float EqualPassFactor(float plates, float passes)
{
    // Passes must be at least 1, or the divisor truncates to zero. For one pass k is 4: 21 plates
    // give 20/4 = 5, whole, so 0.967; 23 give 5.5, so 0.942.
    const float k = Stored(4 * std::trunc(Extended(passes)));
    return IsWhole(Stored((Extended(plates) - 1) / k)) ? 0.967f : 0.942f;
}

void DeltaTCorrection(SelectionCase& c, Dialogs& dialogs)
{
    if (c.passes1 == c.passes2)
        c.deltaTCorrection = EqualPassFactor(plateCount(c), c.passes1);
    else
        unequalPassFactor(c, dialogs);
}

}  // namespace kordel
