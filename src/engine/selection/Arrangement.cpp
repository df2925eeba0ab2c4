/*
 * Turns the reference rows of one plate model into the variant slots of a SelectionCase, and then
 * decides whether the entered plate counts and passes can form a pack. ModelRows picks the rows,
 * and LoadPlateModel copies their numbers into the slots and sets arrangementType.
 * CheckArrangementRules branches on that type, so a model has to be loaded before its counts are
 * checked. The rules share one divisibility test, and a refusal shows a single message and ends
 * the check.
 */
#include "selection/Arrangement.h"

#include "common/Messages.h"
#include "thermal/Precision.h"

#include <cmath>

namespace kordel {

namespace {


// The fifteen numbers of a row, in the table's column order; the name and
// the text columns of the slot stay as they are.
void copyNumbers(const PlateModel& row, PlateModel& slot)
{
    // LoadPlateModel fills the slots only through these assignments, so a numeric column added to
    // PlateModel needs its own line here.
    slot.channelFlowArea = row.channelFlowArea;
    slot.nuC = row.nuC;
    slot.nuM = row.nuM;
    slot.euC = row.euC;
    slot.euM = row.euM;
    slot.equivalentDiameter = row.equivalentDiameter;
    slot.nozzleDiameter1 = row.nozzleDiameter1;
    slot.nozzleDiameter2 = row.nozzleDiameter2;
    slot.maxPlateCount = row.maxPlateCount;
    slot.plateArea = row.plateArea;
    slot.gasketDevelopedLength = row.gasketDevelopedLength;
    slot.pressureBearingArea = row.pressureBearingArea;
    slot.plateLength = row.plateLength;
    slot.plateWidth = row.plateWidth;
    slot.gasketNominalWidth = row.gasketNominalWidth;
}

// All three count edits take input (a mixed pack), or only the medium one,
// which then holds the whole pack.
void setCountInputs(PlateModelControls& controls, bool allClasses)
{
    controls.countInputsSet = true;
    controls.highEditable = allClasses;
    controls.lowEditable = allClasses;
    controls.mediumEditable = true;
}

}  // namespace

std::vector<PlateModel> ModelRows(const TableRows<PlateModel>& table, const std::string& model,
                                  const std::string& company)
{
    // An empty company never sets this, so the name alone then selects the rows.
    bool anyOwn = false;
    for (const PlateModel& row : table.rows)
        if (row.model == model && !company.empty() && row.manufacturer == company) {
            anyOwn = true;
            break;
        }
    std::vector<PlateModel> rows;
    // Table order is kept because LoadPlateModel lets a later row of a variant overwrite an
    // earlier one.
    for (const PlateModel& row : table.rows)
        if (row.model == model && (!anyOwn || row.manufacturer == company))
            rows.push_back(row);
    return rows;
}

std::vector<PlateModel> ModelRows(ReferenceData& data, const std::string& model, const std::string& company)
{
    return ModelRows(data.plateModelsNamed(model), model, company);
}

PlateModelControls LoadPlateModel(SelectionCase& c, const std::string& modelName, ReferenceData& data)
{
    return LoadPlateModel(c, ModelRows(data, modelName, c.heatBalance.companyName));
}

PlateModelControls LoadPlateModel(SelectionCase& c, const std::vector<PlateModel>& rows)
{
    PlateModelControls controls;
    c.arrangementType = 0;
    // Makes 高 or 低 win over 中 in either row order. For 中 then 高, MediumOnly is set first and
    // replaced by HighLow; for 高 then 中, this flag stops the medium row from changing the type or
    // locking the high and low edits.
    bool highOrLowSeen = false;
    for (const PlateModel& row : rows) {
        if (row.channelKind == kEqualChannel) {
            if (row.resistanceClass == kHighResistance) {
                setCountInputs(controls, true);
                c.arrangementType = HighLow;
                copyNumbers(row, c.modelHigh);
                highOrLowSeen = true;
            }
            if (row.resistanceClass == kLowResistance) {
                setCountInputs(controls, true);
                c.arrangementType = HighLow;
                copyNumbers(row, c.modelLow);
                highOrLowSeen = true;
            }
            if (row.resistanceClass == kMediumResistance) {
                if (!highOrLowSeen) {
                    setCountInputs(controls, false);
                    c.arrangementType = MediumOnly;
                }
                // Copied even when the type stays HighLow, since a mixed pack can contain medium
                // plates too.
                copyNumbers(row, c.modelMedium);
            }
        }
        if (row.channelKind == kWideChannel) {
            controls.wideChannelChoiceShown = true;
            setCountInputs(controls, false);
            c.arrangementType = WideNarrow;
            copyNumbers(row, c.modelWide);
        }
        if (row.channelKind == kNarrowChannel) {
            setCountInputs(controls, false);
            c.arrangementType = WideNarrow;
            copyNumbers(row, c.modelNarrow);
        }
    }
    return controls;
}

bool IsWhole(float x)
{
    // NaN compares unequal to itself and so is not whole.
    return x == std::floor(x);
}

namespace {

// n / (2p) whole, the quotient computed as a float.
bool sharesOut(Extended n, float passes)
{
    return IsWhole(Stored(n / (2 * Extended(passes))));
}

// The plates of a pack give each pass of both circuits the same number of channels.
bool fillsBothCircuits(Extended plates, const SelectionCase& c)
{
    // N plates enclose N - 1 channels, shared equally by the two circuits and then by the passes
    // of each. With 41 plates, 2 passes give 40 / 4 = 10 channels per pass, while 42 plates give
    // 10.25 and fail.
    return sharesOut(plates - 1, c.passes1) && sharesOut(plates - 1, c.passes2);
}

// Only circuit 1 is looked at, which is why the condensing rules restrict passes1 and leave
// passes2 alone.
bool condensing(const SelectionCase& c)
{
    return c.circuit1.inletPhase == kPhaseCodeGas;
}

// The result is always false, so a rule can show its message and fail in one return statement.
bool refuse(Dialogs& dialogs, const char* text)
{
    dialogs.warn(kWarningCaption, text, MessageIcon::Warning);
    return false;
}

bool checkWideNarrow(SelectionCase& c, Dialogs& dialogs)
{
    // These zeros stay in the case even when a rule below refuses the pack.
    c.plateCountHigh = 0;
    c.plateCountLow = 0;
    if (c.plateCountMedium < 1)
        return refuse(dialogs, msg::kEnterPlateCount);
    if (condensing(c)) {
        if (c.passes1 != 1)
            return refuse(dialogs, msg::kCondensingSidePassesOne);
        return true;  // a condensing pack takes no divisibility test
    }
    if (!fillsBothCircuits(c.plateCountMedium, c))
        return refuse(dialogs, msg::kCheckPlateCount);
    return true;
}

bool checkMediumOnly(SelectionCase& c, Dialogs& dialogs)
{
    c.plateCountHigh = 0;
    c.plateCountLow = 0;
    if (c.plateCountMedium < 1)
        return refuse(dialogs, msg::kEnterPlateCount);
    if (!fillsBothCircuits(c.plateCountMedium, c))
        return refuse(dialogs, msg::kCheckPlateCount);
    // Tested after divisibility, unlike in checkWideNarrow, so a condensing pack must satisfy both
    // rules here and a bad plate count is reported first.
    if (condensing(c) && c.passes1 != 1)
        return refuse(dialogs, msg::kCondensingSidePassesOne);
    return true;
}

bool checkHighLow(const SelectionCase& c, Dialogs& dialogs)
{
    const float h = c.plateCountHigh;
    const float m = c.plateCountMedium;
    const float l = c.plateCountLow;
    const float p1 = c.passes1;
    const float p2 = c.passes2;

    if (h < 1 && l < 1 && m < 1)
        return refuse(dialogs, msg::kEnterPlateCount);

    // The four cases together mean that at least two classes have a count above 0.
    const bool mixed = (h > 0 && l > 0 && m > 0) || (h > 0 && l > 0 && m < 1) || (h > 0 && l < 1 && m > 0)
                       || (h < 1 && l > 0 && m > 0);
    if (mixed && p2 != p1)
        return refuse(dialogs, msg::kMixedPackPassesEqual);

    // Summed in extended precision, so the total is not rounded to float before the division.
    if (!fillsBothCircuits(Extended(l) + m + h, c))
        return refuse(dialogs, msg::kTotalPlatesNotDistributable);

    // True when every class leaves one plate over after sharing out. With one pass, 21 + 21 + 21 =
    // 63 plates satisfies the total rule (62 / 2 = 31) but is refused here. A class with count 0
    // gives -1 / 2, which is not whole, so a pack lacking a class passes.
    const auto allOdd = [&](float p) {
        return sharesOut(Extended(m) - 1, p) && sharesOut(Extended(h) - 1, p)
               && sharesOut(Extended(l) - 1, p);
    };
    if (allOdd(p1) || allOdd(p2))
        return refuse(dialogs, msg::kClassCountsAllOdd);

    struct ClassShare {
        float count;
        float passes;
        const char* message;
    };
    const ClassShare shares[] = {
        {l, p1, msg::kLowPlatesCircuit1}, {m, p1, msg::kMediumPlatesCircuit1}, {h, p1, msg::kHighPlatesCircuit1},
        {l, p2, msg::kLowPlatesCircuit2}, {m, p2, msg::kMediumPlatesCircuit2}, {h, p2, msg::kHighPlatesCircuit2},
    };
    // A class may divide evenly or with one plate over. For 2 passes, 20 and 21 both give 5, but
    // 22 gives 5.5 and 5.25 and is refused. An absent class passes, as 0 divides evenly. The array
    // order decides which message appears when several classes fail: circuit 1 before circuit 2,
    // and low, medium, high within each.
    for (const ClassShare& s : shares)
        if (!sharesOut(s.count, s.passes) && !sharesOut(Extended(s.count) - 1, s.passes))
            return refuse(dialogs, s.message);

    if (condensing(c) && p1 != 1)
        return refuse(dialogs, msg::kCondensingSidePassesOne);
    return true;
}

}  // namespace

bool CheckArrangementRules(SelectionCase& c, Dialogs& dialogs)
{
    switch (c.arrangementType) {
    case HighLow:
        return checkHighLow(c, dialogs);
    case MediumOnly:
        return checkMediumOnly(c, dialogs);
    case WideNarrow:
        return checkWideNarrow(c, dialogs);
    // Reached when loading found no row that decides the type, so such a case is refused whatever
    // its counts are.
    default:
        return refuse(dialogs, msg::kOtherArrangement);
    }
}

}  // namespace kordel
