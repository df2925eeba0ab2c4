#include "thermal/TemperatureProfile.h"

#include "thermal/Precision.h"

#include <cmath>
#include <initializer_list>

namespace kordel {

namespace {

bool allFinite(std::initializer_list<float> values)
{
    for (float v : values)
        if (!std::isfinite(v))
            return false;
    return true;
}

class Builder {
public:
    explicit Builder(const ProfileInputs& inputs) : in(inputs) {}

    TemperatureProfile run()
    {
        p.condensing = in.condensing;
        p.counterCurrent = in.counterCurrent;
        p.duty = in.dutyPerUnit;
        p.lmtd = in.lmtd;
        p.correction = in.correction;
        p.correctedLmtd = in.correctedLmtd;
        p.requiredArea = in.requiredArea;
        if (!usable())
            return p;
        if (in.condensing)
            condensingZones();
        else
            singlePhaseZone();
        ends();
        findCross();
        p.valid = true;
        return p;
    }

private:
    bool usable() const
    {
        if (!allFinite({in.hotInlet, in.hotOutlet, in.coldInlet, in.coldOutlet, in.heatLoad, in.dutyPerUnit}))
            return false;
        if (!(in.dutyPerUnit > 0) || !(in.heatLoad > 0))
            return false;
        if (!in.condensing)
            return true;
        return allFinite({in.saturationTemp, in.condensingLoad, in.vapourCp, in.latentHeat, in.condensingArea,
                          in.subcoolingArea, in.lm1, in.lm2}) &&
               in.condensingLoad > 0 && in.condensingLoad <= in.heatLoad && in.latentHeat > 0 &&
               in.hotInlet >= in.saturationTemp && in.saturationTemp >= in.hotOutlet;
    }

    // The cold circuit's temperature at a heat: a straight line between its
    // inlet and outlet, the inlet at the hot outlet end when counter-current.
    float coldAt(float q) const
    {
        const Extended rise = Extended(in.coldOutlet) - Extended(in.coldInlet);
        const Extended share = Extended(q) / Extended(in.dutyPerUnit);
        return in.counterCurrent ? Stored(Extended(in.coldInlet) + rise * share) : Stored(Extended(in.coldOutlet) - rise * share);
    }

    ProfileApproach approach(float q, float hot, float cold) const
    {
        ProfileApproach a;
        a.present = true;
        a.heat = q;
        a.hot = hot;
        a.cold = cold;
        a.difference = Stored(Extended(hot) - Extended(cold));
        return a;
    }

    void singlePhaseZone()
    {
        p.hot = {{0, in.hotOutlet}, {in.dutyPerUnit, in.hotInlet}};
        p.cold = {{0, coldAt(0)}, {in.dutyPerUnit, coldAt(in.dutyPerUnit)}};
        ProfileZone z;
        z.kind = ProfileZoneKind::SinglePhase;
        z.heatFrom = 0;
        z.heatTo = in.dutyPerUnit;
        z.heat = in.dutyPerUnit;
        z.area = in.requiredArea;
        z.lmtd = in.correctedLmtd;
        p.zones = {z};
    }

    // The check's zones for one unit: its heats and areas are those of the
    // whole balance, in the share of one unit.
    void condensingZones()
    {
        const Extended unitShare = Extended(in.dutyPerUnit) / Extended(in.heatLoad);
        const float condensingHeat = Stored(Extended(in.condensingLoad) * unitShare);
        const float subcoolingHeat = Stored((Extended(in.heatLoad) - Extended(in.condensingLoad)) * unitShare);
        const float boundaryHeat = subcoolingHeat;
        p.saturationTemp = in.saturationTemp;

        ProfileZone sub;
        sub.kind = ProfileZoneKind::Subcooling;
        sub.heatFrom = 0;
        sub.heatTo = boundaryHeat;
        sub.heat = subcoolingHeat;
        sub.area = Stored(Extended(in.subcoolingArea) * unitShare);
        sub.lmtd = in.lm2;
        ProfileZone cond;
        cond.kind = ProfileZoneKind::Condensing;
        cond.heatFrom = boundaryHeat;
        cond.heatTo = in.dutyPerUnit;
        cond.heat = condensingHeat;
        cond.area = Stored(Extended(in.condensingArea) * unitShare);
        cond.lmtd = in.lm1;
        p.zones = {sub, cond};

        // Circuit 2's temperature where condensation ends, as the check
        // takes it from the balance's share of the condensing load.
        const Extended share = Extended(in.condensingLoad) / Extended(in.heatLoad);
        const Extended rise = Extended(in.coldOutlet) - Extended(in.coldInlet);
        const float tj = in.counterCurrent ? Stored(Extended(in.coldOutlet) - rise * share) : Stored(Extended(in.coldInlet) + rise * share);
        p.boundary = approach(boundaryHeat, in.saturationTemp, tj);

        p.hot = {{0, in.hotOutlet}, {boundaryHeat, in.saturationTemp}};
        p.cold = {{0, coldAt(0)}, {boundaryHeat, tj}};
        if (in.hotInlet > in.saturationTemp) {
            // The vapour's superheat (T1in − Tsat)·cp_g of the condensing
            // part (T1in − Tsat)·cp_g + r, taken off at the inlet end.
            const Extended superheat = (Extended(in.hotInlet) - Extended(in.saturationTemp)) * Extended(in.vapourCp);
            const float desuperheating = Stored(Extended(condensingHeat) * superheat / (superheat + Extended(in.latentHeat)));
            const float dewHeat = Stored(Extended(in.dutyPerUnit) - Extended(desuperheating));
            p.dewPoint = approach(dewHeat, in.saturationTemp, coldAt(dewHeat));
            p.hot.push_back({dewHeat, in.saturationTemp});
            p.cold.push_back({dewHeat, p.dewPoint.cold});
        }
        p.hot.push_back({in.dutyPerUnit, in.hotInlet});
        p.cold.push_back({in.dutyPerUnit, coldAt(in.dutyPerUnit)});
    }

    // The end differences are the balance's: hot outlet against the cold
    // temperature at that end, hot inlet likewise.
    void ends()
    {
        const float coldAtOutlet = in.counterCurrent ? in.coldInlet : in.coldOutlet;
        const float coldAtInlet = in.counterCurrent ? in.coldOutlet : in.coldInlet;
        p.outletEnd = approach(0, in.hotOutlet, coldAtOutlet);
        p.inletEnd = approach(in.dutyPerUnit, in.hotInlet, coldAtInlet);
    }

    // Both lines are straight between the hot line's points: they meet
    // where the difference reaches zero at a point or changes sign within
    // a segment, the first such heat from the outlet end.
    void findCross()
    {
        for (std::size_t i = 0; i < p.hot.size(); ++i) {
            const Extended q = p.hot[i].heat;
            const Extended d = Extended(p.hot[i].temperature) - Extended(p.cold[i].temperature);
            if (!(d > 0))
                p.cross = true;
            if (d == 0) {
                p.crossHeat = Stored(q);
                return;
            }
            if (i == 0)
                continue;
            const Extended q0 = p.hot[i - 1].heat;
            const Extended d0 = Extended(p.hot[i - 1].temperature) - Extended(p.cold[i - 1].temperature);
            if ((d0 < 0) != (d < 0)) {
                p.cross = true;
                p.crossHeat = Stored(q0 + (q - q0) * d0 / (d0 - d));
                return;
            }
        }
    }

    const ProfileInputs& in;
    TemperatureProfile p;
};

}  // namespace

TemperatureProfile BuildTemperatureProfile(const ProfileInputs& in)
{
    return Builder(in).run();
}

}  // namespace kordel
