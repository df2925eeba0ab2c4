/*
 * Turns the parsed JSON of a duty into a Duty record, refusing the first thing that does not fit.
 * readDuty walks the top-level members and passes the two dialog sections to readBalance and
 * readSelection, which match each key and convert its value through the small typed readers. Those
 * readers receive the full key path, so a message points at the place in the file. Problems leave
 * as DutyError, and the half-filled record is dropped with them.
 */
#include "cli/Duty.h"

#include "common/Display.h"

#include <cmath>
#include <cstdio>

namespace kordel::cli {

namespace {

const char* typeName(Json::Type t)
{
    switch (t) {
    case Json::Type::Null: return "null";
    case Json::Type::Bool: return "a boolean";
    case Json::Type::Number: return "a number";
    case Json::Type::String: return "a text";
    case Json::Type::Array: return "a list";
    case Json::Type::Object: return "an object";
    }
    // Reached only by a value that none of the cases names.
    return "?";
}

// Being noreturn, it lets the readers carry on below their type test as if the type were settled.
// A text given for flow1 yields: "balance.flow1" must be a number, not a text.
[[noreturn]] void wrongType(const std::string& key, const char* expected, const Json& value)
{
    throw DutyError{"\"" + key + "\" must be " + expected + ", not " + typeName(value.type())};
}

std::string text(const std::string& key, const Json& v)
{
    if (v.type() != Json::Type::String)
        wrongType(key, "a text", v);
    return v.text();
}

// A number typed into a float edit: its own decimal text, which must give a
// finite 4-byte float.
std::string number(const std::string& key, const Json& v)
{
    if (v.type() != Json::Type::Number)
        wrongType(key, "a number", v);
    // The parse is only a test and its result is dropped. The text itself goes on, and
    // Form::commit parses it again with the same function when the control is bound to a float.
    if (!parseFloatField(v.text()))
        throw DutyError{"\"" + key + "\" is out of the range of a 4-byte float: " + v.text()};
    return v.text();
}

bool boolean(const std::string& key, const Json& v)
{
    if (v.type() != Json::Type::Bool)
        wrongType(key, "true or false", v);
    return v.boolean();
}

int choice(const std::string& key, const Json& v, int first, int last)
{
    if (v.type() != Json::Type::Number)
        wrongType(key, "a number", v);
    const auto n = parseNumber(v.text());
    // The order matters: an empty result must be ruled out before it is dereferenced, and the
    // range must hold before the cast below, which is undefined for a value an int cannot hold.
    // With limits 0 to 6, 2.5 fails against its floor 2, and 7 fails the upper limit.
    if (!n || *n != std::floor(*n) || *n < first || *n > last)
        throw DutyError{"\"" + key + "\" must be a whole number from " + std::to_string(first) + " to " +
                        std::to_string(last) + ", not " + v.text()};
    return static_cast<int>(*n);
}

// Returns the very reference it was given, so the loops below can call members() on it directly:
// the value belongs to the caller's document and outlives the temporary key string.
const Json& object(const std::string& key, const Json& v)
{
    if (v.type() != Json::Type::Object)
        wrongType(key, "an object", v);
    return v;
}

bool isOneOf(const std::string& key, std::initializer_list<const char*> names)
{
    for (const char* n : names)
        if (key == n)
            return true;
    return false;
}

void readBalance(const Json& balance, Duty& d)
{
    // Should a key come twice, the later value replaces the earlier one in a plain field, whereas
    // balanceTyped gains both entries in order.
    for (const auto& [key, v] : object("balance", balance).members()) {
        const std::string where = "balance." + key;
        if (key == "companyName")
            d.companyName = text(where, v);
        else if (key == "mediumName1")
            d.mediumName1 = text(where, v);
        else if (key == "mediumName2")
            d.mediumName2 = text(where, v);
        else if (key == "flowUnit1")
            d.flowUnit1 = choice(where, v, 0, 1);
        else if (key == "flowUnit2")
            d.flowUnit2 = choice(where, v, 0, 1);
        else if (key == "inletPhase1")
            d.inletPhase1 = choice(where, v, 0, 1);
        else if (key == "coCurrent")
            d.coCurrent = boolean(where, v);
        else if (key == "buildingType")
            d.buildingType = text(where, v);
        else if (key == "conditions") {
            if (v.type() != Json::Type::Array)
                wrongType(where, "a list of condition names", v);
            std::vector<Quantity> list;
            for (const Json& item : v.items()) {
                const std::string name = text(where + "[]", item);
                const auto q = quantityByName(name);
                if (!q)
                    throw DutyError{"\"" + where + "\" names an unknown condition \"" + name + "\""};
                list.push_back(*q);
            }
            // Assigned even when the list is empty, so an empty list stays distinct from a missing
            // key, which leaves the optional unset.
            d.conditions = list;
        } else if (isOneOf(key, {"flow1", "inletTemp1", "outletTemp1", "flow2", "inletTemp2", "outletTemp2",
                                 "heatLoad", "allowedPressureDrop1", "allowedPressureDrop2", "workingPressure1",
                                 "workingPressure2", "foulingFactor1", "foulingFactor2", "unitsInSeries",
                                 "unitsInParallel", "marginPercent", "heatingArea"})) {
            d.balanceTyped.push_back({key, number(where, v)});
        } else {
            throw DutyError{"unknown key \"" + where + "\""};
        }
    }
}

bool isIsoDate(const std::string& s)
{
    int y = 0, m = 0, day = 0;
    char tail = 0;
    // The %c is there to stay unmatched: a character left over after the day makes the count 4
    // instead of 3, and the text is refused.
    if (s.size() != 10 || std::sscanf(s.c_str(), "%4d-%2d-%2d%c", &y, &m, &day, &tail) != 3)
        return false;
    // The month has to be within 1 to 12 before it is used as an index into kDays.
    if (y < 1970 || y > 3000 || m < 1 || m > 12 || day < 1)
        return false;
    static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    // The table holds 29 for February, and only a common year lowers it to 28. So 2000-02-29
    // passes, being divisible by 400, while 2100-02-29 does not.
    return day <= (m == 2 && !leap ? 28 : kDays[m - 1]);
}

void readSelection(const Json& selection, Duty& d)
{
    for (const auto& [key, v] : object("selection", selection).members()) {
        const std::string where = "selection." + key;
        if (key == "modelName")
            d.modelName = text(where, v);
        else if (key == "plateMaterial")
            d.plateMaterial = text(where, v);
        else if (key == "gasketMaterial")
            d.gasketMaterial = text(where, v);
        else if (key == "frameType") {
            // Set before the null test, so that null is recorded as a deliberate empty choice:
            // frameTypeGiven true with frameType unset.
            d.frameTypeGiven = true;
            if (!v.isNull())
                d.frameType = choice(where, v, 0, 6);
        } else if (key == "wideOnCircuit1")
            d.wideOnCircuit1 = boolean(where, v);
        else if (key == "margin") {
            // Unlike frameType, a null margin leaves no trace and equals a missing key.
            if (!v.isNull())
                d.margin = number(where, v);
        } else if (key == "date") {
            const std::string iso = text(where, v);
            if (!isIsoDate(iso))
                throw DutyError{"\"" + where + "\" must be a date YYYY-MM-DD, not \"" + iso + "\""};
            d.date = iso;
        } else if (key == "providedArea") {
            // Goes through an int, so the typed text is plain digits whatever the spelling in the
            // file; the keys read by number() keep their spelling.
            d.selectionTyped.push_back({key, std::to_string(choice(where, v, -2147483647, 2147483647))});
        } else if (isOneOf(key, {"plateThickness", "plateCountHigh", "plateCountMedium", "plateCountLow", "passes1",
                                 "passes2", "propertyCorrection1", "propertyCorrection2"})) {
            d.selectionTyped.push_back({key, number(where, v)});
        } else if (isOneOf(key, {"designUnit", "designer", "customer", "project", "documentNumber", "remarks"})) {
            d.selectionTyped.push_back({key, text(where, v)});
        } else {
            throw DutyError{"unknown key \"" + where + "\""};
        }
    }
}

}  // namespace

// The match is exact, including case. The same seven names also serve as keys in the balance
// section, where they carry a value instead of naming a condition.
std::optional<Quantity> quantityByName(const std::string& name)
{
    static const std::pair<const char*, Quantity> kNames[] = {
        {"flow1", Quantity::Flow1},         {"inletTemp1", Quantity::InletTemp1},
        {"outletTemp1", Quantity::OutletTemp1}, {"flow2", Quantity::Flow2},
        {"inletTemp2", Quantity::InletTemp2},   {"outletTemp2", Quantity::OutletTemp2},
        {"heatLoad", Quantity::HeatLoad}};
    for (const auto& [n, q] : kNames)
        if (name == n)
            return q;
    return std::nullopt;
}

bool Duty::hasSelectionKeys() const
{
    // The optionals are tested for presence, not value, so wideOnCircuit1 given as false counts.
    // So does a null frameType, through its flag, but an empty selection object does not.
    return modelName || plateMaterial || gasketMaterial || frameTypeGiven || wideOnCircuit1 ||
           !selectionTyped.empty() || date || margin;
}

Duty readDuty(const Json& document)
{
    if (document.type() != Json::Type::Object)
        throw DutyError{"a duty file holds one JSON object"};
    Duty d;
    for (const auto& [key, v] : document.members()) {
        if (key == "balance")
            readBalance(v, d);
        else if (key == "selection")
            readSelection(v, d);
        else if (key == "steps") {
            if (v.type() != Json::Type::Array)
                wrongType("steps", "a list of step names", v);
            // Order and repeats are kept, so a step may be listed more than once.
            for (const Json& item : v.items()) {
                const std::string step = text("steps[]", item);
                if (!isOneOf(step, {"balance", "calculate", "check", "design", "sheet"}))
                    throw DutyError{"\"steps\" names an unknown step \"" + step + "\""};
                d.steps.push_back(step);
            }
        } else if (key == "correctionAnswers") {
            if (v.type() != Json::Type::Array)
                wrongType("correctionAnswers", "a list of numbers and nulls", v);
            for (const Json& item : v.items()) {
                // A null takes up a place in the list, so the answers after it keep their
                // positions: 1.05, null, 2 gives three entries with the middle one empty.
                if (item.isNull())
                    d.correctionAnswers.push_back(std::nullopt);
                else
                    d.correctionAnswers.push_back(number("correctionAnswers[]", item));
            }
        } else {
            throw DutyError{"unknown key \"" + key + "\""};
        }
    }
    return d;
}

}  // namespace kordel::cli
