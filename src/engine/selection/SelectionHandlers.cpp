#include "selection/SelectionHandlers.h"

#include "common/Display.h"

#include <cmath>

namespace kordel {

ModelSelectView ModelSelect(SelectionCase& s, const std::string& model, ReferenceData& data)
{
    ModelSelectView view;
    view.controls = LoadPlateModel(s, model, data);
    bool highOrLowSeen = false;
    for (const PlateModel& row : data.plateModels().rows) {
        if (row.model != model)
            continue;
        if (row.channelKind == kEqualChannel) {
            view.pictureShown = true;
            view.radiosShown = false;
            if (row.resistanceClass == kHighResistance || row.resistanceClass == kLowResistance)
                highOrLowSeen = true;
            if (row.resistanceClass == kHighResistance)
                view.highLowShown = true;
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
    using LD = long double;
    const auto v = static_cast<float>(leadingNumber(text));
    const float m = s.margin;
    const float r = static_cast<float>((LD(v) + 100) / (LD(m) + 100));
    if (std::isfinite(r) && r != 0) {
        s.kFouled = static_cast<float>(LD(r) * LD(s.kFouled));
        s.kClean = static_cast<float>(LD(r) * LD(s.kClean));
        s.requiredArea = static_cast<float>(LD(s.requiredArea) / LD(r));
    }
    s.margin = v;
}

}  // namespace kordel
