/*
 * Applies what the selection dialog does to a case: choosing a model, typing a margin, and showing
 * the fields and taking them back. Each function changes the case in place, and choosing a model
 * also returns which controls to show.
 */
#include "selection/SelectionHandlers.h"

#include "common/Display.h"
#include "selection/SelectionFields.h"
#include "thermal/Precision.h"

#include <cmath>
#include <type_traits>

namespace kordel {

ModelSelectView ModelSelect(SelectionCase& s, const std::string& model, ReferenceData& data)
{
    ModelSelectView view;
    // One read of the model's rows loads the slots and decides the controls.
    const std::vector<PlateModel> rows = ModelRows(data, model, s.heatBalance.companyName);
    view.controls = LoadPlateModel(s, rows);
    bool highOrLowSeen = false;
    for (const PlateModel& row : rows) {
        if (row.channelKind == kEqualChannel) {
            view.pictureShown = true;
            view.radiosShown = false;
            if (row.resistanceClass == kHighResistance || row.resistanceClass == kLowResistance)
                highOrLowSeen = true;
            if (row.resistanceClass == kHighResistance)
                view.highLowShown = true;
            // Row order matters: a medium row after a high or low one changes nothing here, while
            // one that comes first clears both counts, and a later high row shows the fields
            // again.
            if (row.resistanceClass == kMediumResistance && !highOrLowSeen) {
                s.plateCountHigh = s.plateCountLow = 0;
                view.highLowShown = false;
            }
        }
        if (row.channelKind == kWideChannel) {
            s.plateCountHigh = s.plateCountLow = 0;
            view.highLowShown = false;
            view.pictureShown = false;
            view.radiosShown = true;
        }
        if (row.channelKind == kNarrowChannel)
            s.plateCountHigh = s.plateCountLow = 0;
    }
    return view;
}

void MarginEdit(SelectionCase& s, const std::string& text)
{
    const auto v = Stored(leadingNumber(text));
    const float m = s.margin;
    const float r = Stored((Extended(v) + 100) / (Extended(m) + 100));
    // Going from margin 10 to 21 gives r = 121 / 110 = 1.1, so a K of 2000 becomes 2200 and a
    // required area of 11 becomes 10. An old margin of -100 makes r non-finite and a new one of
    // -100 makes it 0; then only the margin is stored.
    if (std::isfinite(r) && r != 0) {
        s.kFouled = Stored(Extended(r) * Extended(s.kFouled));
        s.kClean = Stored(Extended(r) * Extended(s.kClean));
        s.requiredArea = Stored(Extended(s.requiredArea) / Extended(r));
    }
    s.margin = v;
}

void ShowAndReadBack(SelectionCase& c)
{
    // Selects by the field's C++ type, so texts, the whole-number area and the date stay
    // untouched.
    VisitBoundFields(c, [](const char*, auto* field, FieldKind) {
        if constexpr (std::is_same_v<std::remove_pointer_t<decltype(field)>, float>)
            *field = displayRoundTrip(*field);
    });
}

}  // namespace kordel
