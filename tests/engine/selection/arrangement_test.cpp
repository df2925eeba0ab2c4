/*
 * Checks how a plate model's rows turn into an arrangement and which plate packs that arrangement
 * accepts. PlateRows serves rows from memory to LoadPlateModel, which copies their numbers into
 * the variant slots of a SelectionCase, sets its arrangement type and returns the state of the
 * input controls. CheckArrangementRules then reads the type, plate counts, passes and inlet phase
 * from such a case and reports the first broken rule as a message. The rule tests set these fields
 * directly, so they do not depend on loading. The helpers row, numbers and numbersOf give every
 * slot a recognisable run of values.
 */
#include "selection/Arrangement.h"

#include "common/Messages.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <type_traits>
#include <vector>

using namespace kordel;

namespace {

// The plate model table and nothing else.
class PlateRows : public ReferenceData {
public:
    // Owns its rows, so a test can pass a temporary list and read from it as long as the object
    // lives.
    explicit PlateRows(std::vector<PlateModel> rows) : m_rows(std::move(rows)) {}
    TableRows<MediumSample> mediumSamples() override { return {}; }
    TableRows<PlateModel> plateModels() override { return {m_rows, true}; }
    TableRows<PlateMaterial> plateMaterials() override { return {}; }
    TableRows<GasketMaterial> gasketMaterials() override { return {}; }

private:
    std::vector<PlateModel> m_rows;
};

// A row whose fifteen numbers are base + 1 ... base + 15.
PlateModel row(const std::string& maker, const std::string& model, const std::string& channel,
               const std::string& resistance, float base)
{
    // The bases used in one test lie at least 20 apart, so the fifteen values of two rows never
    // overlap and a slot shows which row filled it: base 100 gives 101 to 115, base 200 gives 201
    // to 215.
    PlateModel r;
    r.manufacturer = maker;
    r.model = model;
    r.channelKind = channel;
    r.resistanceClass = resistance;
    float next = base;
    // Visits the fields in a fixed order and numbers the float ones; the compile-time test skips
    // the text fields, to which a number must not be assigned.
    visitFields(r, [&next](const char*, auto& field) {
        if constexpr (std::is_same_v<std::remove_reference_t<decltype(field)>, float>)
            field = ++next;
    });
    return r;
}

std::vector<float> numbers(const PlateModel& slot)
{
    std::vector<float> values;
    visitFields(slot, [&values](const char*, const auto& field) {
        // The slot is const here, so field is a const float&. Removing only the reference would
        // leave const float, match nothing and return an empty list, and two empty lists would
        // compare equal in every test.
        if constexpr (std::is_same_v<std::remove_cvref_t<decltype(field)>, float>)
            values.push_back(field);
    });
    return values;
}

std::vector<float> numbersOf(float base)
{
    // Builds the expected values through row itself, so they come in the same field order as those
    // read from a slot.
    return numbers(row("", "", "", "", base));
}

}  // namespace

TEST(LoadPlateModel, ArrangementTypeAndCountInputs)
{
    struct Case {
        const char* name;
        std::vector<PlateModel> rows;
        std::int32_t type;
        bool countsSet, high, medium, low, wideChoice;
    };
    // A 高 or 低 row makes the model HighLow, even alone, and opens all three counts. A lone 中 row
    // makes it MediumOnly, and K or Z rows make it WideNarrow; both leave only the medium count
    // editable. The choice of the wide side appears only when K and Z are both present. A trailing
    // space or other letter case is a different model, and a row needs a known pair of channel and
    // class: X with 高 does not count.
    const Case cases[] = {
        {"中 then 高", {row("A", "BR1", "O", "中", 0), row("A", "BR1", "O", "高", 20)}, HighLow, true, true, true, true, false},
        {"高 then 中", {row("A", "BR1", "O", "高", 0), row("A", "BR1", "O", "中", 20)}, HighLow, true, true, true, true, false},
        {"低 only", {row("A", "BR1", "O", "低", 0)}, HighLow, true, true, true, true, false},
        {"中 only", {row("A", "BR1", "O", "中", 0)}, MediumOnly, true, false, true, false, false},
        {"wide and narrow", {row("A", "BR1", "K", "", 0), row("A", "BR1", "Z", "", 20)}, WideNarrow, true, false, true, false, true},
        {"narrow only", {row("A", "BR1", "Z", "", 0)}, WideNarrow, true, false, true, false, false},
        {"names compared byte for byte", {row("A", "BR1 ", "O", "高", 0), row("A", "br1", "O", "中", 20)}, 0, false, false, false, false, false},
        {"no variant recognised", {row("A", "BR1", "X", "高", 0), row("A", "BR1", "O", "", 20)}, 0, false, false, false, false, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        SelectionCase c;
        // A nonzero start value shows that the last two cases really reset the type to 0.
        c.arrangementType = MediumOnly;  // left over from a previous model
        PlateRows data(k.rows);
        const PlateModelControls controls = LoadPlateModel(c, "BR1", data);
        EXPECT_EQ(c.arrangementType, k.type);
        EXPECT_EQ(controls.countInputsSet, k.countsSet);
        // Without a recognised variant the editable flags are not compared; countInputsSet tells
        // whether they apply.
        if (k.countsSet) {
            EXPECT_EQ(controls.highEditable, k.high);
            EXPECT_EQ(controls.mediumEditable, k.medium);
            EXPECT_EQ(controls.lowEditable, k.low);
        }
        EXPECT_EQ(controls.wideChannelChoiceShown, k.wideChoice);
    }
}

TEST(LoadPlateModel, CopiesTheFifteenNumbersIntoTheVariantsSlots)
{
    SelectionCase c;
    c.modelLow = row("old", "OLD", "O", "低", 500);
    c.modelWide = row("old", "OLD", "K", "", 600);
    // The BR2 row carries the 低 variant that BR1 lacks. Were it not filtered out by model,
    // modelLow would hold 901 to 915 instead of its old numbers.
    PlateRows data({row("A", "BR1", "O", "中", 100), row("A", "BR2", "O", "低", 900), row("A", "BR1", "O", "高", 200)});

    LoadPlateModel(c, "BR1", data);

    EXPECT_EQ(numbers(c.modelMedium), numbersOf(100));
    EXPECT_EQ(numbers(c.modelHigh), numbersOf(200));
    EXPECT_EQ(numbers(c.modelLow), numbersOf(500)) << "a variant the model lacks keeps its slot";
    EXPECT_EQ(numbers(c.modelWide), numbersOf(600));
    EXPECT_EQ(c.modelMedium.model, "") << "the texts of a slot are not filled";
    EXPECT_EQ(c.modelMedium.resistanceClass, "");
    EXPECT_EQ(c.modelLow.model, "OLD");
}

// A model name that two manufacturers share: the balance's company reads its
// own rows; an empty company, or one without a row of the model, reads every
// row of the name, the later row per slot.
TEST(LoadPlateModel, AModelOfTwoManufacturersIsReadFromTheCompanysRows)
{
    // A and B both list a 中 row for BR1. Reading all rows therefore ends with B's 300 in the
    // medium slot, while company A alone keeps 100.
    const std::vector<PlateModel> rows = {row("A", "BR1", "O", "中", 100), row("A", "BR1", "O", "高", 200),
                                          row("B", "BR1", "O", "中", 300), row("C", "BR2", "O", "低", 900),
                                          row("B", "BR1", "O", "低", 400)};
    struct Case {
        const char* company;
        std::int32_t type;
        float medium, high, low;  // base of the slot's numbers; 0: the slot keeps its contents
    };
    const Case cases[] = {
        {"A", HighLow, 100, 200, 0},
        {"B", HighLow, 300, 0, 400},
        {"", HighLow, 300, 200, 400},
        {"C", HighLow, 300, 200, 400},  // C lists BR2 only
        {"D", HighLow, 300, 200, 400},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.company);
        SelectionCase c;
        c.heatBalance.companyName = k.company;
        // Base 0 fills the slots with 1 to 15, so a 0 in the table expects exactly these old
        // numbers.
        c.modelHigh = c.modelMedium = c.modelLow = row("old", "OLD", "O", "中", 0);
        PlateRows data(rows);
        const PlateModelControls controls = LoadPlateModel(c, "BR1", data);
        EXPECT_EQ(c.arrangementType, k.type);
        EXPECT_TRUE(controls.highEditable);
        EXPECT_EQ(numbers(c.modelMedium), numbersOf(k.medium));
        EXPECT_EQ(numbers(c.modelHigh), numbersOf(k.high));
        EXPECT_EQ(numbers(c.modelLow), numbersOf(k.low));
    }

    // One company's single 中 row is a MediumOnly model, whatever the other lists.
    SelectionCase c;
    c.heatBalance.companyName = "B";
    // Taken together, these rows would be a HighLow model with all counts editable. Restricted to
    // B, only the 中 row is left.
    PlateRows mediumOnly({row("A", "BR1", "O", "高", 200), row("B", "BR1", "O", "中", 300), row("A", "BR1", "O", "低", 400)});
    const PlateModelControls controls = LoadPlateModel(c, "BR1", mediumOnly);
    EXPECT_EQ(c.arrangementType, MediumOnly);
    EXPECT_FALSE(controls.highEditable);
    EXPECT_EQ(numbers(c.modelMedium), numbersOf(300));

    // B has two BR1 rows; without a company A's two are added, and C's BR2 row stays out.
    EXPECT_EQ(ModelRows({rows, true}, "BR1", "B").size(), 2u);
    EXPECT_EQ(ModelRows({rows, true}, "BR1", "").size(), 4u);
    EXPECT_TRUE(ModelRows({rows, true}, "BR3", "A").empty());
}

TEST(ArrangementRules, RefusesWithTheFirstFailingRule)
{
    // Counts and passes are floats, as in the case itself, so half a plate can be tested.
    struct Case {
        const char* name;
        std::int32_t type;
        float high, medium, low, passes1, passes2;
        bool condensing;
        const char* message;  // nullptr: accepted
    };
    // Of 21 plates 20 carry channels, 10 per circuit, so one or two passes divide them evenly; 23
    // plates give 11, which two passes cannot share. The order of the rules shows where a pack
    // breaks two of them: 20 plates with two condensing passes are refused for the count, and
    // 7/5/9 for the high plates although all three are odd. Condensing wide/narrow packs skip the
    // count test, so 20 plates pass. In a mixed pack, 6 plates of one class over two passes on two
    // circuits give 6 / 4 = 1.5.
    const Case cases[] = {
        {"medium only, 21 plates, 1/1", MediumOnly, 0, 21, 0, 1, 1, false, nullptr},
        {"medium only, 20 plates, 1/1", MediumOnly, 0, 20, 0, 1, 1, false, msg::kCheckPlateCount},
        {"medium only, 21 plates, 2/1", MediumOnly, 0, 21, 0, 2, 1, false, nullptr},
        {"medium only, 23 plates, 2/1", MediumOnly, 0, 23, 0, 2, 1, false, msg::kCheckPlateCount},
        {"medium only, no plates", MediumOnly, 5, 0, 5, 1, 1, false, msg::kEnterPlateCount},
        {"medium only condensing, 2 passes", MediumOnly, 0, 21, 0, 2, 1, true, msg::kCondensingSidePassesOne},
        {"medium only condensing, count tested first", MediumOnly, 0, 20, 0, 2, 1, true, msg::kCheckPlateCount},
        {"wide/narrow condensing, 1/3, 20 plates", WideNarrow, 0, 20, 0, 1, 3, true, nullptr},
        {"wide/narrow condensing, 2 passes", WideNarrow, 0, 21, 0, 2, 1, true, msg::kCondensingSidePassesOne},
        {"wide/narrow liquid, 20 plates", WideNarrow, 0, 20, 0, 1, 1, false, msg::kCheckPlateCount},
        {"wide/narrow, half a plate", WideNarrow, 0, 0.5f, 0, 1, 1, false, msg::kEnterPlateCount},
        {"mixed 10/0/11, 1/1", HighLow, 10, 0, 11, 1, 1, false, nullptr},
        {"mixed 11/1/10, 1/1", HighLow, 11, 1, 10, 1, 1, false, msg::kTotalPlatesNotDistributable},
        {"mixed 9/1/11, 1/1", HighLow, 9, 1, 11, 1, 1, false, msg::kClassCountsAllOdd},
        {"mixed 10/0/11, 2/1", HighLow, 10, 0, 11, 2, 1, false, msg::kMixedPackPassesEqual},
        {"high only 21, 2/2", HighLow, 21, 0, 0, 2, 2, false, nullptr},
        {"no plates of any class", HighLow, 0, 0, 0, 1, 1, false, msg::kEnterPlateCount},
        {"low 6 over two passes", HighLow, 15, 0, 6, 2, 2, false, msg::kLowPlatesCircuit1},
        {"medium 6 over two passes", HighLow, 15, 6, 0, 2, 2, false, msg::kMediumPlatesCircuit1},
        {"high 7 over two passes", HighLow, 7, 5, 9, 2, 2, false, msg::kHighPlatesCircuit1},
        // Once circuit 1's class tests pass, only a count outside the
        // physical range can fail circuit 2's.
        {"low −1 over circuit 2's two passes", HighLow, 22, 0, -1, 1, 2, false, msg::kLowPlatesCircuit2},
        {"mixed condensing, 2 passes", HighLow, 12, 0, 9, 2, 2, true, msg::kCondensingSidePassesOne},
        {"mixed condensing, 1/1", HighLow, 10, 0, 11, 1, 1, true, nullptr},
        {"no arrangement", 0, 0, 21, 0, 1, 1, false, msg::kOtherArrangement},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        SelectionCase c;
        c.arrangementType = k.type;
        c.plateCountHigh = k.high;
        c.plateCountMedium = k.medium;
        c.plateCountLow = k.low;
        c.passes1 = k.passes1;
        c.passes2 = k.passes2;
        // Inlet phase 0 is gas, which makes circuit 1 the condensing side; 1 is liquid.
        c.circuit1.inletPhase = k.condensing ? 0 : 1;
        RecordingDialogs dialogs;

        // The return value and the message must agree: true comes with no message, false with
        // exactly one.
        EXPECT_EQ(CheckArrangementRules(c, dialogs), k.message == nullptr);
        if (k.message) {
            ASSERT_EQ(dialogs.messages.size(), 1u);
            EXPECT_EQ(dialogs.messages[0].caption, "警告");
            EXPECT_EQ(dialogs.messages[0].text, k.message);
        } else {
            EXPECT_TRUE(dialogs.messages.empty());
        }
    }
}

TEST(ArrangementRules, ASinglePlateKindPackClearsTheHighAndLowCounts)
{
    for (const std::int32_t type : {MediumOnly, WideNarrow}) {
        // 21 plates are accepted and 0 refused. Both must clear the other counts, so the clearing
        // may not depend on the outcome, and the return value is ignored.
        for (const float medium : {21.0f, 0.0f}) {
            SelectionCase c;
            c.arrangementType = type;
            c.plateCountHigh = 7;
            c.plateCountLow = 9;
            c.plateCountMedium = medium;
            c.passes1 = c.passes2 = 1;
            RecordingDialogs dialogs;
            CheckArrangementRules(c, dialogs);
            EXPECT_EQ(c.plateCountHigh, 0) << type << " " << medium;
            EXPECT_EQ(c.plateCountLow, 0) << type << " " << medium;
        }
    }
    // The counter-example: in a HighLow pack the two counts are real plates, 10 + 11 = 21, and
    // must survive the check.
    SelectionCase mixed;
    mixed.arrangementType = HighLow;
    mixed.plateCountHigh = 10;
    mixed.plateCountLow = 11;
    mixed.passes1 = mixed.passes2 = 1;
    RecordingDialogs dialogs;
    EXPECT_TRUE(CheckArrangementRules(mixed, dialogs));
    EXPECT_EQ(mixed.plateCountHigh, 10);
    EXPECT_EQ(mixed.plateCountLow, 11);
}

TEST(ArrangementRules, WholeMeansEqualToItsFloorInFloat)
{
    EXPECT_TRUE(IsWhole(5.0f));
    EXPECT_TRUE(IsWhole(-1.0f));
    EXPECT_TRUE(IsWhole(0.0f));
    EXPECT_FALSE(IsWhole(4.75f));
    EXPECT_FALSE(IsWhole(-0.25f));
    // NaN is not equal to anything, its own floor included, so an undefined quotient counts as not
    // whole and leads to a refusal.
    EXPECT_FALSE(IsWhole(std::numeric_limits<float>::quiet_NaN()));
    // 20.000002 plates over two passes: the quotient as a float is not whole.
    SelectionCase c;
    c.arrangementType = MediumOnly;
    // The next float above 21 is about 21.0000019. Less one plate and halved it is 10.00000095,
    // which a float near 10 can still tell from 10, so no tolerance may hide it.
    c.plateCountMedium = std::nextafter(21.0f, 22.0f);
    c.passes1 = c.passes2 = 1;
    RecordingDialogs dialogs;
    EXPECT_FALSE(CheckArrangementRules(c, dialogs));
}
