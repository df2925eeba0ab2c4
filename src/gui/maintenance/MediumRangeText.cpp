/*
 * Formats the limits of a medium's samples for display, choosing the no-data answer when both
 * limits are 0 and otherwise filling a translatable pattern through limit().
 */
#include "gui/maintenance/MediumRangeText.h"

#include "common/Display.h"

#include <QCoreApplication>

namespace kordel::gui {

namespace {

// A limit as the dialogs show numbers, with a typographic minus sign.
QString limit(float value)
{
    return QString::fromStdString(formatNumber(value)).replace(QLatin1Char('-'), QChar(0x2212));
}

bool empty(SampleRange r)
{
    return r.min == 0 && r.max == 0;
}

}  // namespace

QString liquidRangeText(SampleRange temperature)
{
    if (empty(temperature))
        return QCoreApplication::translate("MediumRange", "无液态参数");
    return QCoreApplication::translate("MediumRange", "%1 … %2 ℃").arg(limit(temperature.min), limit(temperature.max));
}

QString vapourRangeText(SampleRange pressure, SampleRange temperature)
{
    // The pressure alone decides; the temperature limits are not tested and are shown as they
    // come.
    if (empty(pressure))
        return QString();
    return QCoreApplication::translate("MediumRange", "%1 … %2 MPa（%3 … %4 ℃）")
        .arg(limit(pressure.min), limit(pressure.max), limit(temperature.min), limit(temperature.max));
}

}  // namespace kordel::gui
