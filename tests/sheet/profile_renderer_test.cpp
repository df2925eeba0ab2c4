#include "sheet/ProfileRenderer.h"
#include "sheet/SheetExport.h"

#include <QColor>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <map>
#include <vector>

using namespace kordel;
using namespace kordel::sheet;

namespace {

// A condensing pack in plain figures: steam 170 ℃ saturated at 151.8 ℃,
// condensate out at 90 ℃, water 60 → 80 ℃ counter-current.
TemperatureProfile SteamProfile()
{
    ProfileInputs in;
    in.hotInlet = 170;
    in.hotOutlet = 90;
    in.coldInlet = 60;
    in.coldOutlet = 80;
    in.heatLoad = in.dutyPerUnit = 1341.28f;
    in.lmtd = 54.61f;
    in.correction = 0.967f;
    in.correctedLmtd = 52.81f;
    in.requiredArea = 9.6f;
    in.condensing = true;
    in.saturationTemp = 151.83f;
    in.condensingLoad = 1195.45f;
    in.vapourCp = 2.2f;
    in.latentHeat = 2108;
    in.condensingArea = 7.31f;
    in.subcoolingArea = 1.97f;
    in.lm1 = 89.83f;
    in.lm2 = 54.49f;
    return BuildTemperatureProfile(in);
}

struct Svg {
    bool wellFormed = false;
    // The polylines by stroke colour, each as its list of points.
    std::map<QRgb, std::vector<std::vector<QPointF>>> polylines;
    QString text;  // every text element, one after the other (a label may be split into runs)
};

Svg ReadSvg(const QByteArray& bytes)
{
    Svg svg;
    QXmlStreamReader xml(bytes);
    std::vector<QString> strokes{QStringLiteral("none")};
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const QString stroke = xml.attributes().value(QStringLiteral("stroke")).toString();
            strokes.push_back(stroke.isEmpty() ? strokes.back() : stroke);
            if (xml.name() == QLatin1String("polyline")) {
                std::vector<QPointF> points;
                const QString list = xml.attributes().value(QStringLiteral("points")).toString();
                for (const QString& pair : list.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                    const QStringList xy = pair.split(QLatin1Char(','));
                    points.emplace_back(xy.value(0).toDouble(), xy.value(1).toDouble());
                }
                svg.polylines[QColor(strokes.back()).rgb() & 0xffffff].push_back(points);
            } else if (xml.name() == QLatin1String("text")) {
                svg.text += xml.readElementText(QXmlStreamReader::IncludeChildElements);
                strokes.pop_back();
            }
        } else if (xml.isEndElement()) {
            strokes.pop_back();
        }
    }
    svg.wellFormed = !xml.hasError();
    return svg;
}

// The longest polyline of a colour: the circuit's line (the legend's
// swatch has two points).
std::vector<QPointF> LineOf(const Svg& svg, QRgb colour)
{
    std::vector<QPointF> longest;
    const auto it = svg.polylines.find(colour);
    if (it != svg.polylines.end())
        for (const auto& line : it->second)
            if (line.size() > longest.size())
                longest = line;
    return longest;
}

int PdfPages(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    return static_cast<int>(file.readAll().count("/Type /Page\n"));
}

}  // namespace

// The SVG is a well-formed document with both circuits' lines through the
// profile's points, from the outlet end on the left to the inlet end, and
// the labels of the zones, the saturation and the approaches.
TEST(ProfileRenderer, SvgHasBothLinesAndTheLabels)
{
    const TemperatureProfile p = SteamProfile();
    ASSERT_TRUE(p.valid);
    const Svg svg = ReadSvg(temperatureProfileSvg(p, QStringLiteral("BKB0.6 · 41 片")));
    ASSERT_TRUE(svg.wellFormed);
    const std::vector<QPointF> hot = LineOf(svg, kProfileHotColour);
    const std::vector<QPointF> cold = LineOf(svg, kProfileColdColour);
    ASSERT_EQ(hot.size(), p.hot.size());
    ASSERT_EQ(cold.size(), p.cold.size());
    for (std::size_t i = 1; i < hot.size(); ++i) {
        EXPECT_GT(hot[i].x(), hot[i - 1].x());
        EXPECT_EQ(hot[i].x(), cold[i].x()) << "both lines at the same heats";
    }
    // Screen y grows downwards: the hot inlet stands above the hot outlet,
    // the condensing part is level, the hot line above the cold one.
    EXPECT_LT(hot.back().y(), hot.front().y());
    EXPECT_NEAR(hot[1].y(), hot[2].y(), 1e-3);
    for (std::size_t i = 0; i < hot.size(); ++i)
        EXPECT_LT(hot[i].y(), cold[i].y());
    for (const char* label : {"温度曲线", "BKB0.6", "过冷段", "冷凝段(含过热)", "饱和温度 Ts = 151.8 ℃",
                              "ΔT = 30.0 ℃", "ΔT = 90.0 ℃", "温度 T (℃)", "Q (kW)", "F = 0.967", "合计", "9.28"})
        EXPECT_TRUE(svg.text.contains(QString::fromUtf8(label))) << label;
}

TEST(ProfileRenderer, ExportsWholeFiles)
{
    QTemporaryDir dir;
    const TemperatureProfile p = SteamProfile();
    const QString png = dir.filePath(QStringLiteral("p.png")), svg = dir.filePath(QStringLiteral("p.SVG"));
    ASSERT_TRUE(exportProfile(p, {}, png));
    const QImage image(png);
    EXPECT_EQ(image.size(), QSize(2 * kProfileWidth, 2 * kProfileHeight));
    ASSERT_TRUE(exportProfile(p, {}, svg));
    QFile svgFile(svg);
    ASSERT_TRUE(svgFile.open(QIODevice::ReadOnly));
    EXPECT_TRUE(ReadSvg(svgFile.readAll()).wellFormed);
    const auto unwritable = exportProfile(p, {}, dir.filePath(QStringLiteral("missing/p.png")));
    EXPECT_FALSE(unwritable);
    EXPECT_TRUE(unwritable.message.contains(QStringLiteral("missing/p.png")));

    // The PDF: the sheet alone, or the sheet and the profile's page.
    SheetData sheet;
    const QString one = dir.filePath(QStringLiteral("one.pdf")), two = dir.filePath(QStringLiteral("two.pdf"));
    ASSERT_TRUE(exportPdf(sheet, QStringLiteral(KORDEL_RESOURCES_DIR), one));
    ASSERT_TRUE(exportPdf(sheet, QStringLiteral(KORDEL_RESOURCES_DIR), two, &p, {}));
    EXPECT_EQ(PdfPages(one), 1);
    EXPECT_EQ(PdfPages(two), 2);
    const TemperatureProfile none;
    ASSERT_TRUE(exportPdf(sheet, QStringLiteral(KORDEL_RESOURCES_DIR), two, &none, {}));
    EXPECT_EQ(PdfPages(two), 1);
}

// Without a profile the diagram says so and draws no line.
TEST(ProfileRenderer, InvalidProfileDrawsTheNotice)
{
    const Svg svg = ReadSvg(temperatureProfileSvg(TemperatureProfile{}, {}));
    ASSERT_TRUE(svg.wellFormed);
    EXPECT_TRUE(LineOf(svg, kProfileHotColour).empty());
    EXPECT_TRUE(svg.text.contains(QStringLiteral("没有校验结果")));
}
