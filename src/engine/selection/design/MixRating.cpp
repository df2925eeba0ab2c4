/*
 * Copies one pack's figures into the case stage by stage and stops at the stage the rating
 * reached, so the fields of later stages keep what the case held before.
 */
#include "selection/design/MixRating.h"

namespace kordel::design {

void MixRating::writeInto(SelectionCase& s) const
{
    if (reached == Reached::Nothing)
        return;
    s.channelVelocity1 = channelVelocity1;
    s.channelVelocity2 = channelVelocity2;
    if (reached == Reached::Velocities)
        return;
    s.pressureDrop1 = pressureDrop1;
    s.pressureDrop2 = pressureDrop2;
    if (reached == Reached::PressureDrops)
        return;
    s.kFouled = kFouled;
    s.kClean = kClean;
    s.portVelocity1 = portVelocity1;
    s.portVelocity2 = portVelocity2;
    s.deltaTCorrection = deltaTCorrection;
    // Without a corrected value the case's own LMTD stays.
    if (correctedLmtd)
        s.lmtd = lmtd;
    s.requiredArea = requiredArea;
    s.exchangeArea = exchangeArea;
    s.margin = margin;
}

}  // namespace kordel::design
