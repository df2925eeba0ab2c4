#pragma once
// The temperature profile of a rated pack: both circuits' temperatures
// against the heat transferred in one unit, Q from 0 at the hot circuit's
// outlet end to the unit's duty at its inlet end, the cold circuit
// counter-current or co-current. A condensing hot circuit is split into the
// zones the check rates: the subcooling zone from the outlet up to the
// saturated liquid, and the condensing zone from there to the inlet, which
// takes the desuperheating of the vapour in with it. The approaches (hot
// minus cold) are given at both ends, at the zone boundary and where the
// vapour reaches saturation.

#include <vector>

namespace kordel {

// Plain figures of a balanced and checked duty.
struct ProfileInputs {
    // The heat balance, ℃ and kW.
    float hotInlet = 0;
    float hotOutlet = 0;
    float coldInlet = 0;
    float coldOutlet = 0;
    bool counterCurrent = true;
    float heatLoad = 0;     // Q_t, all units
    float dutyPerUnit = 0;  // the heat of one unit
    float lmtd = 0;         // LMTD of the balance
    // The check.
    float correction = 0;     // F
    float correctedLmtd = 0;  // F·LMTD
    float requiredArea = 0;   // of one unit, ㎡
    // Condensing steam on the hot circuit: the balance's saturation state
    // and the zones the check rated, for all units.
    bool condensing = false;
    float saturationTemp = 0;  // ℃
    float condensingLoad = 0;  // Q_c: desuperheating and condensation, kW
    float vapourCp = 0;        // kJ/(kg·℃)
    float latentHeat = 0;      // kJ/kg
    float condensingArea = 0;  // ㎡
    float subcoolingArea = 0;  // ㎡
    float lm1 = 0;             // ℃
    float lm2 = 0;             // ℃
};

struct ProfilePoint {
    float heat = 0;         // kW from the hot outlet end
    float temperature = 0;  // ℃
};

enum class ProfileZoneKind { SinglePhase, Subcooling, Condensing };

// One zone of one unit, at the heat, area and mean temperature difference
// of the check (the single-phase pack: the required area at F·LMTD).
struct ProfileZone {
    ProfileZoneKind kind = ProfileZoneKind::SinglePhase;
    float heatFrom = 0;  // kW along the Q axis
    float heatTo = 0;
    float heat = 0;  // kW
    float area = 0;  // ㎡
    float lmtd = 0;  // ℃
};

// Hot minus cold temperature at one heat.
struct ProfileApproach {
    bool present = false;
    float heat = 0;  // kW
    float hot = 0;   // ℃
    float cold = 0;  // ℃
    float difference = 0;  // ℃
};

struct TemperatureProfile {
    bool valid = false;  // the inputs describe a profile that can be drawn
    bool condensing = false;
    bool counterCurrent = true;
    float duty = 0;  // kW, the end of the Q axis
    std::vector<ProfilePoint> hot;   // by increasing heat
    std::vector<ProfilePoint> cold;  // by increasing heat
    std::vector<ProfileZone> zones;  // by increasing heat
    float saturationTemp = 0;        // ℃, condensing only
    ProfileApproach outletEnd;  // Q = 0: hot outlet
    ProfileApproach inletEnd;   // Q = duty: hot inlet
    ProfileApproach boundary;   // the subcooling/condensing boundary
    ProfileApproach dewPoint;   // the superheated vapour reaches saturation
    float lmtd = 0;
    float correction = 0;
    float correctedLmtd = 0;
    float requiredArea = 0;  // of one unit, ㎡
    // The cold line meets or crosses the hot one: the duty cannot be met.
    bool cross = false;
    float crossHeat = 0;  // kW: the first heat where they meet
};

TemperatureProfile BuildTemperatureProfile(const ProfileInputs& in);

}  // namespace kordel
