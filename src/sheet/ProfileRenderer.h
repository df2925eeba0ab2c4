#pragma once
// The temperature profile drawn as a T–Q diagram: both circuits' lines
// against the heat of one unit, the zone boundaries as labelled vertical
// lines, the saturation temperature of condensing steam, the approaches at
// the ends and at the boundaries, and a table of the zones with the mean
// temperature differences and the correction factor. One drawing for every
// paint device: the window, PNG, SVG and the PDF's second page.
//
// The diagram is laid out on a canvas of kProfileWidth × kProfileHeight
// logical units and scaled into the target rectangle, keeping its shape.

#include "selection/SelectionCase.h"
#include "thermal/TemperatureProfile.h"

#include <QByteArray>
#include <QColor>
#include <QCoreApplication>
#include <QImage>
#include <QRectF>
#include <QString>

class QPainter;

namespace kordel::sheet {

inline constexpr int kProfileWidth = 1000;
inline constexpr int kProfileHeight = 700;

// The colours of the hot and the cold circuit's lines.
inline constexpr QRgb kProfileHotColour = 0xc02820;
inline constexpr QRgb kProfileColdColour = 0x1854a8;

// The texts of the diagram, translated in the program's language.
class ProfileTexts {
    Q_DECLARE_TR_FUNCTIONS(ProfileTexts)
public:
    static QString title();
    static QString zoneName(ProfileZoneKind kind);
    // The checked pack: model, plate count and passes.
    static QString caption(const SelectionCase& s);
};

// Draws the diagram centred in target. The painter's state is kept.
void drawTemperatureProfile(QPainter& painter, const QRectF& target, const TemperatureProfile& profile,
                            const QString& caption = {});

// The diagram on a white image of the canvas size times scale.
QImage temperatureProfileImage(const TemperatureProfile& profile, const QString& caption, qreal scale);

// The diagram as an SVG document of the canvas size.
QByteArray temperatureProfileSvg(const TemperatureProfile& profile, const QString& caption);

}  // namespace kordel::sheet
