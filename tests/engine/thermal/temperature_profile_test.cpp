#include "SeedDuties.h"
#include "SeedReferenceData.h"

#include "selection/Check.h"
#include "selection/CheckProfile.h"
#include "thermal/TemperatureProfile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace kordel;

namespace {

// Steam at 0.5 MPa, 2,000 kg/h from 170 ℃ to 90 ℃ condensate, heating
// water from 60 to 80 ℃ (its flow solved).
void Steam(HeatBalanceCase& b)
{
    b.inletPhase1 = kPhaseCodeGas;
    b.workingPressure1 = 0.5f;
    b.flow1 = 2000;
    b.inletTemp1 = 170;
    b.outletTemp1 = 90;
}

struct Checked {
    test::SeedReferenceData data;
    RecordingDialogs dialogs;
    SelectionCase s;
    CheckResult r;
    TemperatureProfile p;

    Checked(const test::Duty& duty, bool coCurrent, float parallel, const std::string& model, float plates)
    {
        HeatBalanceCase b;
        b.conditionCount = 5;
        b.companyName = test::kSeedCompany;
        if (duty)
            duty(b);
        b.unitsInParallel = parallel;
        LoadMedium1(b, b.mediumName1, data);
        LoadMedium2(b, b.mediumName2, data);
        if (!RunHeatBalance(b, DefaultConditions(), coCurrent, dialogs).done)
            throw std::runtime_error("the duty does not balance");
        s = test::OpenedSelection(b, data, dialogs);
        s.modelName = model;
        s.plateCountMedium = plates;
        s.passes1 = s.passes2 = 1;
        r = RunCheck(s, true, data, dialogs);
        p = CheckedProfile(s, r);
    }
};

// The differences of the balance at the hot inlet and the hot outlet end.
struct Ends {
    double inlet, outlet;
};
Ends BalanceEnds(const HeatBalanceCase& hb)
{
    if (hb.flowArrangement == 1)
        return {double(hb.inletTemp1) - hb.outletTemp2, double(hb.outletTemp1) - hb.inletTemp2};
    return {double(hb.inletTemp1) - hb.inletTemp2, double(hb.outletTemp1) - hb.outletTemp2};
}

double LogMean(double a, double b)
{
    return a == b ? a : (a - b) / std::log(a / b);
}

}  // namespace

// Every checked duty: the zones fill the unit's duty without gap, the ends
// are the balance's, the lines run from the outlet end to the inlet end.
TEST(TemperatureProfile, ZonesFillTheDutyAndTheEndsAreTheBalances)
{
    struct Case {
        const char* name;
        test::Duty duty;
        bool coCurrent;
        float parallel;
        std::size_t zones;
    };
    const Case cases[] = {
        {"water counter-current", {}, false, 1, 1},
        {"water co-current", {}, true, 1, 1},
        {"steam counter-current", Steam, false, 1, 2},
        {"steam co-current", Steam, true, 1, 2},
        {"steam, two units in parallel", Steam, false, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Checked k(c.duty, c.coCurrent, c.parallel, "BKB0.6", 41);
        ASSERT_TRUE(k.r.done) << (k.dialogs.messages.empty() ? "" : k.dialogs.messages.back().text);
        const TemperatureProfile& p = k.p;
        const HeatBalanceCase& hb = k.s.heatBalance;
        ASSERT_TRUE(p.valid);
        EXPECT_EQ(p.counterCurrent, !c.coCurrent);
        ASSERT_EQ(p.zones.size(), c.zones);
        EXPECT_EQ(p.duty, k.s.circuit1.heatLoadPerUnit);
        EXPECT_NEAR(p.duty, hb.heatLoad / c.parallel, 1e-6 * p.duty);
        double sum = 0;
        float from = 0;
        for (const ProfileZone& z : p.zones) {
            EXPECT_EQ(z.heatFrom, from);
            from = z.heatTo;
            sum += z.heat;
            EXPECT_NEAR(z.heatTo - z.heatFrom, z.heat, 1e-6 * p.duty);
        }
        EXPECT_EQ(from, p.duty);
        EXPECT_NEAR(sum, p.duty, 1e-6 * p.duty);

        const Ends ends = BalanceEnds(hb);
        EXPECT_FLOAT_EQ(p.inletEnd.difference, float(ends.inlet));
        EXPECT_FLOAT_EQ(p.outletEnd.difference, float(ends.outlet));
        EXPECT_NEAR(LogMean(ends.inlet, ends.outlet), hb.lmtd, 1e-5 * hb.lmtd);
        EXPECT_EQ(p.hot.front().heat, 0);
        EXPECT_EQ(p.hot.front().temperature, hb.outletTemp1);
        EXPECT_EQ(p.hot.back().heat, p.duty);
        EXPECT_EQ(p.hot.back().temperature, hb.inletTemp1);
        EXPECT_EQ(p.cold.front().temperature, c.coCurrent ? hb.outletTemp2 : hb.inletTemp2);
        EXPECT_EQ(p.cold.back().temperature, c.coCurrent ? hb.inletTemp2 : hb.outletTemp2);
        EXPECT_FALSE(p.cross);
        EXPECT_EQ(p.lmtd, hb.lmtd);
        EXPECT_EQ(p.correction, k.s.deltaTCorrection);
    }
}

// The default water duty (50,000 kg/h 120 → 90 ℃ against 60 → 80 ℃), by
// hand from the balance and the check's own figures.
TEST(TemperatureProfile, DefaultWaterDutyByHand)
{
    const Checked k({}, false, 1, "BKB0.6", 41);
    ASSERT_TRUE(k.r.done);
    const TemperatureProfile& p = k.p;
    const SelectionCase& s = k.s;
    EXPECT_FALSE(p.condensing);
    EXPECT_FALSE(p.boundary.present);
    EXPECT_FALSE(p.dewPoint.present);
    // Q = G·cp·ΔT/3600 of circuit 1.
    const double q = 50000.0 * s.heatBalance.liquidSpecificHeat1 * 30 / 3600;
    EXPECT_NEAR(p.duty, q, 1e-5 * q);
    ASSERT_EQ(p.hot.size(), 2u);
    ASSERT_EQ(p.cold.size(), 2u);
    EXPECT_EQ(p.hot[0].temperature, 90);
    EXPECT_EQ(p.hot[1].temperature, 120);
    EXPECT_EQ(p.cold[0].temperature, 60);
    EXPECT_EQ(p.cold[1].temperature, 80);
    EXPECT_EQ(p.inletEnd.difference, 40);
    EXPECT_EQ(p.outletEnd.difference, 30);
    const double lmtd = 10 / std::log(40.0 / 30.0);
    EXPECT_NEAR(p.lmtd, lmtd, 1e-5);
    // 41 plates, one pass each: (41 − 1)/4 is whole, F = 0.967.
    EXPECT_EQ(p.correction, 0.967f);
    EXPECT_NEAR(p.correctedLmtd, 0.967 * lmtd, 1e-5);
    // The one zone is the pack: its heat at K·A·F·LMTD.
    const ProfileZone& z = p.zones[0];
    EXPECT_EQ(z.kind, ProfileZoneKind::SinglePhase);
    EXPECT_EQ(z.area, s.requiredArea);
    EXPECT_NEAR(double(s.kFouled) * z.area * z.lmtd / 1000, q, 1e-5 * q);
}

// The steam duty by hand: the condensing zone takes the superheat and the
// condensation Q_c of the balance, the subcooling zone the rest; the
// boundary sits at circuit 2's temperature t_j where condensation ends.
TEST(TemperatureProfile, SteamDutyByHand)
{
    const Checked k(Steam, false, 1, "BKB0.6", 41);
    ASSERT_TRUE(k.r.done);
    const TemperatureProfile& p = k.p;
    const SelectionCase& s = k.s;
    const HeatBalanceCase& hb = s.heatBalance;
    ASSERT_TRUE(p.condensing);
    const double ts = hb.saturationTemp1;
    EXPECT_NEAR(ts, 151.8, 1.0) << "saturation at 0.5 MPa";
    EXPECT_EQ(p.saturationTemp, hb.saturationTemp1);

    // Heat per kilogram: superheat, latent heat, subcooling.
    const double cpg = hb.gasSpecificHeat1, r = hb.latentHeat1;
    const double qc = (170 - ts) * cpg + r;
    EXPECT_NEAR(hb.condensingLoad1, 2000 * qc / 3600, 1e-5 * hb.condensingLoad1);
    const double qt = hb.heatLoad, qcLoad = hb.condensingLoad1;

    ASSERT_EQ(p.zones.size(), 2u);
    const ProfileZone& sub = p.zones[0];
    const ProfileZone& cond = p.zones[1];
    EXPECT_EQ(sub.kind, ProfileZoneKind::Subcooling);
    EXPECT_EQ(cond.kind, ProfileZoneKind::Condensing);
    EXPECT_NEAR(cond.heat, qcLoad, 1e-6 * qt);
    EXPECT_NEAR(sub.heat, qt - qcLoad, 1e-6 * qt);

    // t_j = T2out − (T2out − T2in)·Q_c/Q_t, counter-current.
    const double tj = 80 - 20 * qcLoad / qt;
    EXPECT_NEAR(p.boundary.cold, tj, 1e-4);
    EXPECT_EQ(p.boundary.hot, hb.saturationTemp1);
    EXPECT_NEAR(p.boundary.heat, qt - qcLoad, 1e-6 * qt);
    const double dtb = ts - tj;
    EXPECT_NEAR(p.boundary.difference, dtb, 1e-4);
    EXPECT_EQ(p.inletEnd.difference, 90);
    EXPECT_EQ(p.outletEnd.difference, 30);

    // LM1 from the inlet (170 − 80) to the boundary, LM2 on to the outlet.
    EXPECT_NEAR(cond.lmtd, LogMean(90, dtb), 1e-4);
    EXPECT_NEAR(sub.lmtd, LogMean(dtb, 30), 1e-4);
    EXPECT_EQ(cond.lmtd, k.r.zones.lm1);
    EXPECT_EQ(sub.lmtd, k.r.zones.lm2);
    // The areas are the check's: together they carry Q_t at K and the LMTD,
    // and with F they make the required area.
    EXPECT_EQ(cond.area, k.r.zones.condensingArea);
    EXPECT_EQ(sub.area, k.r.zones.subcoolingArea);
    const double areas = double(cond.area) + sub.area;
    EXPECT_NEAR(areas, qt * 1000 / (double(s.kFouled) * hb.lmtd), 1e-5 * areas);
    EXPECT_NEAR(double(s.requiredArea), areas / s.deltaTCorrection, 1e-5 * areas);
    EXPECT_EQ(p.correctedLmtd, s.lmtd);
    EXPECT_NEAR(p.correctedLmtd, double(p.correction) * p.lmtd, 1e-5);

    // The hot line: subcooled liquid up to saturation, condensation at Tsat,
    // desuperheating above it; the cold line straight through t_j.
    ASSERT_EQ(p.hot.size(), 4u);
    const double desuperheating = qcLoad * (170 - ts) * cpg / qc;
    EXPECT_NEAR(p.dewPoint.heat, qt - desuperheating, 1e-5 * qt);
    EXPECT_EQ(p.hot[1].temperature, hb.saturationTemp1);
    EXPECT_EQ(p.hot[2].temperature, hb.saturationTemp1);
    EXPECT_EQ(p.hot[2].heat, p.dewPoint.heat);
    const double coldAtDew = 60 + 20 * (qt - desuperheating) / qt;
    EXPECT_NEAR(p.dewPoint.difference, ts - coldAtDew, 1e-4);
    // The tightest approach of the condensing zone is at the dew point,
    // below both of the zone's ends that LM1 is taken from.
    EXPECT_LT(p.dewPoint.difference, p.inletEnd.difference);
    EXPECT_LT(p.dewPoint.difference, p.boundary.difference);
    for (std::size_t i = 0; i < p.cold.size(); ++i)
        EXPECT_NEAR(p.cold[i].temperature, 60 + 20 * p.cold[i].heat / qt, 1e-4);
}

// Co-current lines that meet: the cross is flagged where they intersect.
TEST(TemperatureProfile, CrossInCoCurrentFlowIsFlagged)
{
    ProfileInputs in;
    in.hotInlet = 100;
    in.hotOutlet = 70;
    in.coldInlet = 40;
    in.coldOutlet = 75;
    in.counterCurrent = false;
    in.heatLoad = in.dutyPerUnit = 650;
    TemperatureProfile p = BuildTemperatureProfile(in);
    ASSERT_TRUE(p.valid);
    EXPECT_TRUE(p.cross);
    // Differences 60 at the inlet end, −5 at the outlet end: they meet 5/65
    // of the duty from the outlet end.
    EXPECT_EQ(p.outletEnd.difference, -5);
    EXPECT_FLOAT_EQ(p.crossHeat, 50);

    in.coldOutlet = 70;  // lines touching at the outlet end
    p = BuildTemperatureProfile(in);
    EXPECT_TRUE(p.cross);
    EXPECT_EQ(p.crossHeat, 0);

    in.coldOutlet = 69.5f;
    EXPECT_FALSE(BuildTemperatureProfile(in).cross);
    in.counterCurrent = true;  // 100 − 69.5 and 70 − 40: no cross
    EXPECT_FALSE(BuildTemperatureProfile(in).cross);
}

// Nothing to draw without a duty or without the check's zones of a
// condensing pack.
TEST(TemperatureProfile, UnusableInputsGiveNoProfile)
{
    ProfileInputs in;
    in.hotInlet = 120;
    in.hotOutlet = 90;
    in.coldInlet = 60;
    in.coldOutlet = 80;
    EXPECT_FALSE(BuildTemperatureProfile(in).valid);
    in.heatLoad = in.dutyPerUnit = 100;
    EXPECT_TRUE(BuildTemperatureProfile(in).valid);
    in.condensing = true;
    in.saturationTemp = 100;
    EXPECT_FALSE(BuildTemperatureProfile(in).valid) << "no condensing load";
    in.condensingLoad = 80;
    in.latentHeat = 2257;
    in.dutyPerUnit = NAN;
    EXPECT_FALSE(BuildTemperatureProfile(in).valid);

    const Checked refused({}, false, 1, "", 41);
    EXPECT_FALSE(refused.r.done);
    EXPECT_FALSE(refused.p.valid);
}
