/*
 * Builds the Json trees for the program's records. The heat balance and selection cases go through
 * recordJson, where visitFields hands each field to a FieldWriter that picks the JSON form from
 * the field's C++ type, descending into nested records. The temperature profile and the sheet data
 * are laid out by hand instead. Keys appear in the order they are set, so the order of the set
 * calls is the order of the output.
 */
#include "cli/RecordJson.h"

#include <ctime>
#include <type_traits>

namespace kordel::cli {

namespace {

Json sampleJson(const MediumSample& s)
{
    Json j = Json::object();
    j.set("name", s.name);
    j.set("density", s.density);
    j.set("conductivity", s.conductivity);
    j.set("viscosity", s.viscosity);
    j.set("specificHeat", s.specificHeat);
    j.set("temperature", s.temperature);
    j.set("latentHeat", s.latentHeat);
    j.set("pressure", s.pressure);
    j.set("phase", s.phase);
    return j;
}

Json tableJson(const PropertyTable& t)
{
    Json rows = Json::array();
    // Only the first count rows are written, so rows must hold at least that many; a count of 0
    // gives an empty list.
    for (int i = 0; i < t.count; ++i)
        rows.push(sampleJson(t.rows[static_cast<std::size_t>(i)]));
    Json j = Json::object();
    j.set("count", t.count);
    j.set("rows", std::move(rows));
    return j;
}

// Declared ahead because FieldWriter calls it for nested records while its definition uses
// FieldWriter.
template <class Record>
Json recordJson(const Record& r);

struct FieldWriter {
    // Refers to the object that recordJson is filling, so it must not be used after that call.
    Json& out;

    template <class T>
    void operator()(const char* name, const T& value) const
    {
        // The choice is made at compile time by exact type. A bool becomes 1 or 0, a 64-bit
        // integer is taken as a point in time and becomes a date, and a type not named here must
        // be a record that visitFields accepts.
        if constexpr (std::is_same_v<T, float>)
            out.set(name, value);
        else if constexpr (std::is_same_v<T, bool>)
            out.set(name, value ? 1 : 0);
        else if constexpr (std::is_same_v<T, int>)
            out.set(name, value);
        else if constexpr (std::is_same_v<T, std::int64_t>)
            out.set(name, isoDate(value));
        else if constexpr (std::is_same_v<T, std::string>)
            out.set(name, value);
        else if constexpr (std::is_same_v<T, PropertyTable>)
            out.set(name, tableJson(value));
        else
            out.set(name, recordJson(value));
    }
};

template <class Record>
Json recordJson(const Record& r)
{
    Json j = Json::object();
    visitFields(r, FieldWriter{j});
    return j;
}

}  // namespace

namespace {

Json pointsJson(const std::vector<ProfilePoint>& points)
{
    Json list = Json::array();
    for (const ProfilePoint& q : points) {
        Json j = Json::object();
        j.set("heat", q.heat);
        j.set("temperature", q.temperature);
        list.push(std::move(j));
    }
    return list;
}

Json approachJson(const ProfileApproach& a)
{
    // null keeps the key in the output while telling an absent approach from one whose numbers are
    // zero.
    if (!a.present)
        return Json(nullptr);
    Json j = Json::object();
    j.set("heat", a.heat);
    j.set("hot", a.hot);
    j.set("cold", a.cold);
    j.set("difference", a.difference);
    return j;
}

const char* zoneKind(ProfileZoneKind kind)
{
    // There is no default, so compilers can warn when a new kind is not handled; until then it
    // would be written as singlePhase.
    switch (kind) {
    case ProfileZoneKind::Subcooling:
        return "subcooling";
    case ProfileZoneKind::Condensing:
        return "condensing";
    case ProfileZoneKind::SinglePhase:
        break;
    }
    return "singlePhase";
}

}  // namespace

Json toJson(const TemperatureProfile& p)
{
    Json j = Json::object();
    j.set("condensing", p.condensing);
    j.set("counterCurrent", p.counterCurrent);
    j.set("duty", p.duty);
    Json points = Json::object();
    points.set("hot", pointsJson(p.hot));
    points.set("cold", pointsJson(p.cold));
    j.set("points", std::move(points));
    Json zones = Json::array();
    for (const ProfileZone& z : p.zones) {
        Json zone = Json::object();
        zone.set("kind", zoneKind(z.kind));
        zone.set("heatFrom", z.heatFrom);
        zone.set("heatTo", z.heatTo);
        zone.set("heat", z.heat);
        zone.set("area", z.area);
        zone.set("lmtd", z.lmtd);
        zones.push(std::move(zone));
    }
    j.set("zones", std::move(zones));
    // The temperature has a meaning only for a condensing profile, so otherwise null is written in
    // place of the stored number. crossHeat depends on cross in the same way.
    j.set("saturationTemp", p.condensing ? Json(p.saturationTemp) : Json(nullptr));
    Json approaches = Json::object();
    approaches.set("outletEnd", approachJson(p.outletEnd));
    approaches.set("inletEnd", approachJson(p.inletEnd));
    approaches.set("boundary", approachJson(p.boundary));
    approaches.set("dewPoint", approachJson(p.dewPoint));
    j.set("approaches", std::move(approaches));
    j.set("lmtd", p.lmtd);
    j.set("F", p.correction);
    j.set("correctedLmtd", p.correctedLmtd);
    j.set("requiredArea", p.requiredArea);
    j.set("cross", p.cross);
    j.set("crossHeat", p.cross ? Json(p.crossHeat) : Json(nullptr));
    return j;
}

std::string isoDate(std::int64_t seconds)
{
    const auto t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    // The date depends on the machine's time zone: second 0 is 1970-01-01 in UTC but 1969-12-31
    // west of it. localtime_r fills the caller's tm, not a shared one, which matters when batch
    // workers convert dates at the same time.
    localtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d", &tm);
    return buf;
}

Json toJson(const HeatBalanceCase& c)
{
    return recordJson(c);
}

Json toJson(const SelectionCase& c)
{
    return recordJson(c);
}

Json toJson(const SheetData& sheet)
{
    Json j = Json::object();
    j.set("hasSheet", sheet.hasSheet);
    j.set("dateText", sheet.dateText);
    j.set("sheetBalance", toJson(sheet.sheetBalance));
    j.set("sheetCase", toJson(sheet.sheetCase));
    return j;
}

}  // namespace kordel::cli
