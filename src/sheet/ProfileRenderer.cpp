/*
 * Draws a temperature profile, temperature over heat, on a fixed logical canvas and fits it to a
 * painter's target, an image or an SVG. drawTemperatureProfile sets up the transform and hands
 * over to Diagram, whose draw() runs its steps in order. scales() has to precede whatever maps
 * data, because x() and y() read the ranges it sets, and later steps paint over earlier ones. An
 * invalid profile gets only its title and a notice.
 */
#include "sheet/ProfileRenderer.h"

#include "sheet/SheetRenderer.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QSvgGenerator>

#include <algorithm>
#include <cmath>
#include <vector>

namespace kordel::sheet {

namespace {


// The canvas: title band, the band of the boundary labels, the plot, the
// axis titles, the legend and the zone table.
constexpr qreal kPlotLeft = 90;
constexpr qreal kPlotRight = 850;
// Leaves room above the plot for the two label rows of guide(), which end at 96, and the short
// mark from 97 down to this edge.
constexpr qreal kPlotTop = 104;
// Below it come the tick labels and the axis title, which ends at 490, clear of the legend text
// that starts at 500.
constexpr qreal kPlotBottom = 440;
constexpr qreal kLegendY = 510;
constexpr qreal kTableTop = 536;
constexpr qreal kRowHeight = 24;

const QColor kHotColour(kProfileHotColour);
const QColor kColdColour(kProfileColdColour);
const QColor kSaturationColour(176, 96, 0);
const QColor kGuideColour(110, 110, 110);
const QColor kGridColour(226, 226, 226);
const QColor kTextColour(20, 20, 20);

QFont font(qreal pixelSize, bool bold = false)
{
    installSheetFontSubstitutes();
    QFont f(QStringLiteral("黑体"));
    // Pixels rather than points, so that the text keeps its proportion to the canvas on a device
    // of any resolution. Qt takes whole pixels here, hence the rounding.
    f.setPixelSize(qRound(pixelSize));
    f.setBold(bold);
    return f;
}

QString number(double value, int decimals)
{
    return QString::number(value, 'f', decimals);
}

QString degrees(double value, int decimals = 1)
{
    return number(value, decimals) + QStringLiteral(" ℃");
}

// Axis ticks at 1, 2 or 5 times a power of ten, about `count` of them.
struct Ticks {
    double from = 0, to = 1, step = 1;
};
Ticks niceTicks(double low, double high, int count)
{
    // Equal or reversed limits get a span of 1, since the logarithm below needs a positive one.
    if (!(high > low))
        high = low + 1;
    const double raw = (high - low) / count;
    // The step is the smallest listed multiple of this power that is not below raw. For 15.8 to
    // 94.2 and a count of 7, raw is 11.2, the power 10 and the step 20.
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    double step = power;
    for (double m : {1.0, 2.0, 2.5, 5.0, 10.0})
        if (m * power >= raw) {
            step = m * power;
            break;
        }
    // Both ends move outward to multiples of the step, so 15.8 to 94.2 becomes 0 to 100 and no
    // data falls outside.
    return {std::floor(low / step) * step, std::ceil(high / step) * step, step};
}

int decimalsOf(double step)
{
    return step >= 1 ? 0 : step >= 0.1 ? 1 : 2;
}

// Paints one profile. It keeps references to the painter and the profile, so both must outlive it,
// and it leaves pen, font and brush changed for the caller to restore.
class Diagram {
public:
    Diagram(QPainter& painter, const TemperatureProfile& profile, const QString& title)
        : p(painter), pr(profile), caption(title)
    {
    }

    void draw()
    {
        p.fillRect(QRectF(0, 0, kProfileWidth, kProfileHeight), Qt::white);
        title();
        // The return has to come before scales(), which reads the first hot point and would fail
        // on an empty line.
        if (!pr.valid) {
            p.setFont(font(16));
            p.setPen(kTextColour);
            p.drawText(QRectF(kPlotLeft, kPlotTop, kPlotRight - kPlotLeft, kPlotBottom - kPlotTop), Qt::AlignCenter,
                       ProfileTexts::tr("没有校验结果"));
            return;
        }
        scales();
        grid();
        zones();
        lines();
        // Drawn after the lines, so that the label boxes stay readable where they cross them.
        approaches();
        cross();
        axes();
        legend();
        table();
    }

private:
    // ---- Title -----------------------------------------------------------

    void title()
    {
        p.setPen(kTextColour);
        p.setFont(font(20, true));
        QString text = ProfileTexts::title();
        if (!caption.isEmpty())
            text += QStringLiteral("    ") + caption;
        p.drawText(QRectF(30, 8, kProfileWidth - 60, 28), Qt::AlignLeft | Qt::AlignVCenter, text);
        if (!pr.valid)
            return;
        p.setFont(font(13));
        const QString flow = pr.counterCurrent ? ProfileTexts::tr("逆流") : ProfileTexts::tr("顺流");
        const QString kind = pr.condensing ? ProfileTexts::tr("蒸汽冷凝") : ProfileTexts::tr("单相");
        p.drawText(QRectF(30, 36, kProfileWidth - 60, 18), Qt::AlignLeft | Qt::AlignVCenter,
                   ProfileTexts::tr("%1 · %2 · 每台热负荷 %3 kW").arg(kind, flow, number(pr.duty, 1)));
        p.setPen(QPen(kGuideColour, 1));
        p.drawLine(QPointF(30, 58), QPointF(kProfileWidth - 30, 58));
    }

    // ---- Scales ----------------------------------------------------------

    void scales()
    {
        // Both lines share one temperature axis, so the limits are taken over the points of both.
        double low = pr.hot.front().temperature, high = low;
        for (const auto* line : {&pr.hot, &pr.cold})
            for (const ProfilePoint& q : *line) {
                low = std::min<double>(low, q.temperature);
                high = std::max<double>(high, q.temperature);
            }
        // The margin is 6 % of the span, but at least 1 degree for flat lines. Lines from 20 to 90
        // get 4.2, and niceTicks receives 15.8 to 94.2.
        const double pad = std::max(0.06 * (high - low), 1.0);
        ty = niceTicks(low - pad, high + pad, 7);
        // A duty of 870 gives a raw step of 108.75 and a step of 200, so the ticks run from 0 to
        // 800 while the frame stands at 870.
        tq = niceTicks(0, pr.duty, 8);
        tq.to = std::max(tq.to, tq.step);
        // The Q axis ends at the duty: the inlet end stands on the frame.
        qEnd = pr.duty;
    }

    // Heat 0 lands on the left edge at 90, half of qEnd on 470 and qEnd on the right edge at 850.
    qreal x(double q) const { return kPlotLeft + (kPlotRight - kPlotLeft) * q / qEnd; }
    // Canvas y grows downward, hence the subtraction: on an axis from 0 to 100, a temperature of
    // 50 lands on 272.
    qreal y(double t) const { return kPlotBottom - (kPlotBottom - kPlotTop) * (t - ty.from) / (ty.to - ty.from); }
    QPointF at(const ProfilePoint& q) const { return {x(q.heat), y(q.temperature)}; }

    void grid()
    {
        p.setPen(QPen(kGridColour, 1));
        // The slack of a hundredth of a step keeps the last line when repeated addition ends
        // slightly past the limit.
        for (double t = ty.from; t <= ty.to + ty.step * 0.01; t += ty.step)
            p.drawLine(QPointF(kPlotLeft, y(t)), QPointF(kPlotRight, y(t)));
        for (double q = tq.from; q <= qEnd + tq.step * 0.01; q += tq.step)
            p.drawLine(QPointF(x(q), kPlotTop), QPointF(x(q), kPlotBottom));
    }

    void axes()
    {
        p.setPen(QPen(kTextColour, 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(QPointF(kPlotLeft, kPlotTop), QPointF(kPlotRight, kPlotBottom)));
        p.setFont(font(13));
        const QFontMetricsF fm(p.font());
        const int ty_decimals = decimalsOf(ty.step);
        for (double t = ty.from; t <= ty.to + ty.step * 0.01; t += ty.step) {
            p.drawLine(QPointF(kPlotLeft - 5, y(t)), QPointF(kPlotLeft, y(t)));
            p.drawText(QRectF(kPlotLeft - 60, y(t) - 10, 52, 20), Qt::AlignRight | Qt::AlignVCenter,
                       number(t, ty_decimals));
        }
        const int tq_decimals = decimalsOf(tq.step);
        // Right end of the last label printed. A label that would start less than 6 after it is
        // left out while its tick mark stays; the far negative start lets the first one through.
        qreal lastRight = -1e9;
        for (double q = tq.from; q <= qEnd + tq.step * 0.01; q += tq.step) {
            p.drawLine(QPointF(x(q), kPlotBottom), QPointF(x(q), kPlotBottom + 5));
            const QString label = number(q, tq_decimals);
            const qreal w = fm.horizontalAdvance(label);
            if (x(q) - w / 2 < lastRight + 6)
                continue;
            p.drawText(QRectF(x(q) - 40, kPlotBottom + 6, 80, 18), Qt::AlignHCenter | Qt::AlignTop, label);
            lastRight = x(q) + w / 2;
        }
        p.setFont(font(14, true));
        p.drawText(QRectF(kPlotLeft, kPlotBottom + 28, kPlotRight - kPlotLeft, 22), Qt::AlignCenter,
                   ProfileTexts::tr("每台传热量 Q (kW),自回路一出口端起"));
        // The origin moves into the left margin at half height and turns a quarter to the left, so
        // the title reads upward. Without the restore, everything drawn later would be turned too.
        p.save();
        p.translate(24, (kPlotTop + kPlotBottom) / 2);
        p.rotate(-90);
        p.drawText(QRectF(-150, -11, 300, 22), Qt::AlignCenter, ProfileTexts::tr("温度 T (℃)"));
        p.restore();
    }

    // ---- Zones -----------------------------------------------------------

    // A vertical guide through the plot with its label in the band above.
    void guide(const ProfileApproach& a, const QString& name, qreal& lastLabelRight)
    {
        const qreal gx = x(a.heat);
        p.setPen(QPen(kGuideColour, 1.2, Qt::DashLine));
        p.drawLine(QPointF(gx, kPlotTop), QPointF(gx, kPlotBottom));
        p.setFont(font(13));
        const QFontMetricsF fm(p.font());
        const QString temps = number(a.hot, 1) + QStringLiteral(" / ") + degrees(a.cold);
        const qreal w = std::max(fm.horizontalAdvance(name), fm.horizontalAdvance(temps)) + 8;
        // Centred on the guide, but held 8 away from both canvas edges.
        qreal left = std::clamp(gx - w / 2, 8.0, kProfileWidth - 8 - w);
        // Pushed clear of the previous label: if that one ended at 300, this one starts at 308 or
        // later, while its line stays at gx.
        left = std::max(left, lastLabelRight + 8);
        p.setPen(kTextColour);
        p.drawText(QRectF(left, 62, w, 17), Qt::AlignCenter, name);
        p.drawText(QRectF(left, 79, w, 17), Qt::AlignCenter, temps);
        p.setPen(QPen(kGuideColour, 1));
        p.drawLine(QPointF(gx, 97), QPointF(gx, kPlotTop));
        lastLabelRight = left + w;
    }

    void zones()
    {
        if (!pr.condensing)
            return;
        // Saturation temperature across the plot.
        p.setPen(QPen(kSaturationColour, 1.5, Qt::DashLine));
        p.drawLine(QPointF(kPlotLeft, y(pr.saturationTemp)), QPointF(kPlotRight, y(pr.saturationTemp)));
        qreal lastLabelRight = 0;
        // The boundary's label is placed first; lastLabelRight carries its end to the dew point's
        // label, which gives way.
        guide(pr.boundary, ProfileTexts::tr("冷凝段终点"), lastLabelRight);
        if (pr.dewPoint.present)
            guide(pr.dewPoint, ProfileTexts::tr("露点"), lastLabelRight);

        // Zone names along the top of the plot, where they fit.
        p.setFont(font(14, true));
        const QFontMetricsF fm(p.font());
        for (const ProfileZone& z : pr.zones) {
            const QRectF band(x(z.heatFrom), kPlotTop + 4, x(z.heatTo) - x(z.heatFrom), 20);
            const QString name = ProfileTexts::zoneName(z.kind);
            // A name that does not fit its zone is dropped here; the table below still lists the
            // zone.
            if (fm.horizontalAdvance(name) + 8 > band.width())
                continue;
            p.setPen(kTextColour);
            p.drawText(band, Qt::AlignCenter, name);
        }
        // The saturation label under its line, in the condensing zone.
        p.setFont(font(13));
        p.setPen(kSaturationColour);
        // Heat is counted from circuit one's outlet end, so the condensing zone lies to the right
        // of the boundary.
        const qreal sx = x(pr.boundary.heat) + 10;
        p.drawText(QRectF(sx, y(pr.saturationTemp) + 3, 260, 18), Qt::AlignLeft | Qt::AlignTop,
                   ProfileTexts::tr("饱和温度 Ts = %1").arg(degrees(pr.saturationTemp)));
    }

    // ---- Lines -----------------------------------------------------------

    void polyline(const std::vector<ProfilePoint>& points, const QColor& colour)
    {
        QPolygonF poly;
        for (const ProfilePoint& q : points)
            poly << at(q);
        p.setPen(QPen(colour, 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(poly);
        p.setBrush(colour);
        p.setPen(Qt::NoPen);
        // The dots mark the profile's own points, between which the line is merely straight.
        for (const QPointF& q : poly)
            p.drawEllipse(q, 3.2, 3.2);
        p.setBrush(Qt::NoBrush);
    }

    void lines()
    {
        // The hot line comes last and lies on top where the two meet.
        polyline(pr.cold, kColdColour);
        polyline(pr.hot, kHotColour);
    }

    // ---- Approaches ------------------------------------------------------

    void arrowHead(QPointF tip, qreal direction)
    {
        QPolygonF head;
        // The base lies 8 from the tip: a direction of 1 puts it below, so the arrow points up,
        // and -1 puts it above, so it points down.
        head << tip << QPointF(tip.x() - 4, tip.y() + direction * 8) << QPointF(tip.x() + 4, tip.y() + direction * 8);
        p.setBrush(kTextColour);
        p.setPen(Qt::NoPen);
        p.drawPolygon(head);
        p.setBrush(Qt::NoBrush);
    }

    // A double arrow between the two lines at the approach's heat, its
    // difference beside it (to the right, or to the left).
    void approach(const ProfileApproach& a, bool labelRight, qreal offset = 0)
    {
        if (!a.present)
            return;
        // The offset moves only the drawing; the temperatures remain those at a.heat.
        const qreal ax = x(a.heat) + offset;
        // The higher temperature has the smaller y. Taking the larger and the smaller of the two
        // keeps top above bottom even where the cold line lies over the hot one.
        const qreal top = y(std::max(a.hot, a.cold));
        const qreal bottom = y(std::min(a.hot, a.cold));
        p.setPen(QPen(kTextColour, 1.2));
        p.drawLine(QPointF(ax, top + 2), QPointF(ax, bottom - 2));
        // Two heads of 8, each set in by 1, take up 18; a shorter arrow is left as a plain line so
        // that they do not overlap.
        if (bottom - top > 18) {
            arrowHead(QPointF(ax, top + 1), 1);
            arrowHead(QPointF(ax, bottom - 1), -1);
        }
        p.setFont(font(13, true));
        const QFontMetricsF fm(p.font());
        const QString text = QStringLiteral("ΔT = ") + degrees(a.difference);
        const qreal w = fm.horizontalAdvance(text) + 6;
        const qreal mid = (top + bottom) / 2;
        const QRectF box = labelRight ? QRectF(ax + 6, mid - 10, w, 20) : QRectF(ax - 6 - w, mid - 10, w, 20);
        // Nearly opaque white keeps the label legible while what lies beneath still shows faintly.
        p.fillRect(box, QColor(255, 255, 255, 230));
        p.setPen(kTextColour);
        p.drawText(box, Qt::AlignCenter, text);
    }

    void approaches()
    {
        // The arrows at the two ends would fall on the frame, so the offsets move this one to 98,
        // just inside the left edge, and the inlet's to 860, outside the right edge.
        approach(pr.outletEnd, true, 8);
        approach(pr.inletEnd, true, 10);
        approach(pr.boundary, true);
        approach(pr.dewPoint, false);
    }

    void cross()
    {
        if (!pr.cross)
            return;
        const qreal cx = x(pr.crossHeat);
        p.setPen(QPen(kHotColour, 2));
        p.drawLine(QPointF(cx, kPlotTop), QPointF(cx, kPlotBottom));
        p.setFont(font(14, true));
        p.drawText(QRectF(cx + 6, kPlotBottom - 26, 200, 20), Qt::AlignLeft | Qt::AlignVCenter, ProfileTexts::tr("温度交叉"));
    }

    // ---- Legend and table ------------------------------------------------

    qreal swatch(qreal left, const QColor& colour, Qt::PenStyle style, const QString& text)
    {
        p.setPen(QPen(colour, 2.6, style));
        p.drawLine(QPointF(left, kLegendY), QPointF(left + 30, kLegendY));
        p.setPen(kTextColour);
        p.setFont(font(13));
        const QFontMetricsF fm(p.font());
        p.drawText(QRectF(left + 36, kLegendY - 10, fm.horizontalAdvance(text) + 4, 20), Qt::AlignLeft | Qt::AlignVCenter,
                   text);
        // Returns where the next entry starts: a text 100 wide in an entry that begins at 90 gives
        // 256.
        return left + 36 + fm.horizontalAdvance(text) + 30;
    }

    void legend()
    {
        // The hot line begins at its outlet and ends at its inlet. In counter-current flow the
        // cold fluid enters at the end where the hot one leaves; otherwise it leaves there too, so
        // the two cold ends swap.
        const ProfilePoint& hotIn = pr.hot.back();
        const ProfilePoint& hotOut = pr.hot.front();
        const float coldIn = pr.counterCurrent ? pr.cold.front().temperature : pr.cold.back().temperature;
        const float coldOut = pr.counterCurrent ? pr.cold.back().temperature : pr.cold.front().temperature;
        qreal left = kPlotLeft;
        left = swatch(left, kHotColour, Qt::SolidLine,
                      ProfileTexts::tr("回路一(热侧) %1 → %2").arg(number(hotIn.temperature, 1), degrees(hotOut.temperature)));
        left = swatch(left, kColdColour, Qt::SolidLine,
                      ProfileTexts::tr("回路二(冷侧) %1 → %2").arg(number(coldIn, 1), degrees(coldOut)));
        if (pr.condensing)
            swatch(left, kSaturationColour, Qt::DashLine, ProfileTexts::tr("饱和温度"));
    }

    void table()
    {
        // Five edges bound the four columns; row() insets each cell by 8 on both sides.
        const qreal columns[] = {kPlotLeft, kPlotLeft + 230, kPlotLeft + 380, kPlotLeft + 530, kPlotRight};
        const auto row = [&](qreal top, const QStringList& cells, bool bold) {
            p.setFont(font(13, bold));
            p.setPen(kTextColour);
            // Each row must supply four cells, an empty one included, because they are read by
            // index.
            for (int i = 0; i < 4; ++i) {
                const QRectF cell(columns[i] + 8, top, columns[i + 1] - columns[i] - 16, kRowHeight);
                p.drawText(cell, (i == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter, cells[i]);
            }
        };
        qreal top = kTableTop;
        p.fillRect(QRectF(columns[0], top, columns[4] - columns[0], kRowHeight), QColor(238, 238, 238));
        row(top, {ProfileTexts::tr("区段"), ProfileTexts::tr("热量 Q (kW)"), ProfileTexts::tr("面积 A (㎡)"), ProfileTexts::tr("平均温差 ΔTm (℃)")}, true);
        top += kRowHeight;
        double area = 0;
        // The zones are listed in the reverse of their stored order, and their areas are added up
        // for the total.
        for (auto z = pr.zones.rbegin(); z != pr.zones.rend(); ++z) {
            row(top, {ProfileTexts::zoneName(z->kind), number(z->heat, 1), number(z->area, 2), number(z->lmtd, 2)},
                false);
            area += z->area;
            top += kRowHeight;
        }
        // With a single zone a total would only repeat its row.
        if (pr.zones.size() > 1) {
            p.setPen(QPen(kGuideColour, 1));
            p.drawLine(QPointF(columns[0], top), QPointF(columns[4], top));
            // The heat total is the profile's duty, not a sum of the rows; a mean difference has
            // no total, so its cell is empty.
            row(top, {ProfileTexts::tr("合计"), number(pr.duty, 1), number(area, 2), QString()}, false);
            top += kRowHeight;
        }
        p.setPen(QPen(kTextColour, 1));
        p.drawLine(QPointF(columns[0], kTableTop), QPointF(columns[4], kTableTop));
        // The closing rule has to wait until top lies under the last row. With two zones that is
        // 632, which puts the summary at 638 and the note at 660.
        p.drawLine(QPointF(columns[0], top), QPointF(columns[4], top));

        p.setFont(font(13));
        const QString summary = ProfileTexts::tr("对数平均温差 LMTD = %1    修正系数 F = %2    F·LMTD = %3    计算面积 = %4 ㎡")
                                    .arg(degrees(pr.lmtd, 2), number(pr.correction, 3), degrees(pr.correctedLmtd, 2),
                                         number(pr.requiredArea, 2));
        p.drawText(QRectF(columns[0], top + 6, kProfileWidth - columns[0] - 20, 20), Qt::AlignLeft | Qt::AlignVCenter,
                   summary);
        if (pr.condensing)
            p.drawText(QRectF(columns[0], top + 28, kProfileWidth - columns[0] - 20, kProfileHeight - top - 30),
                       Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                       ProfileTexts::tr("冷凝段含过热段,其平均温差自入口温度取;两段面积为污垢状态,未计 F:计算面积 = 合计面积 / F"));
    }

    QPainter& p;
    const TemperatureProfile& pr;
    QString caption;
    Ticks ty, tq;
    // Heat at the right edge of the plot, the divisor in x().
    double qEnd = 1;
};

}  // namespace

QString ProfileTexts::title()
{
    return tr("温度曲线 T–Q");
}

QString ProfileTexts::zoneName(ProfileZoneKind kind)
{
    // Without a default label a compiler can warn about a kind that is not handled. SinglePhase
    // leaves the switch and shares the final return.
    switch (kind) {
    case ProfileZoneKind::Subcooling:
        return tr("过冷段");
    case ProfileZoneKind::Condensing:
        return tr("冷凝段(含过热)");
    case ProfileZoneKind::SinglePhase:
        break;
    }
    return tr("全程(单相)");
}

QString ProfileTexts::caption(const SelectionCase& s)
{
    // Only the HighLow arrangement adds up three counts, so 40 high, 0 medium and 60 low plates
    // give 100; otherwise the medium count alone is the total.
    const double plates = s.arrangementType == HighLow
                              ? double(s.plateCountHigh) + s.plateCountMedium + s.plateCountLow
                              : double(s.plateCountMedium);
    // All four texts go into one arg() call, so a percent sign with a digit in the model name is
    // not taken for a placeholder.
    return tr("%1 · %2 片 · 流程 %3/%4")
        .arg(QString::fromStdString(s.modelName), QString::number(plates), QString::number(s.passes1),
             QString::number(s.passes2));
}

void drawTemperatureProfile(QPainter& painter, const QRectF& target, const TemperatureProfile& profile,
                            const QString& caption)
{
    painter.save();
    // The smaller ratio keeps the proportions and fits both ways; in a target that is too wide the
    // translation leaves equal blank strips left and right.
    const qreal scale = std::min(target.width() / kProfileWidth, target.height() / kProfileHeight);
    painter.translate(target.center().x() - scale * kProfileWidth / 2, target.center().y() - scale * kProfileHeight / 2);
    painter.scale(scale, scale);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    // Keeps long texts from running out of the canvas into whatever else the caller has drawn.
    painter.setClipRect(QRectF(0, 0, kProfileWidth, kProfileHeight));
    Diagram(painter, profile, caption).draw();
    painter.restore();
}

QImage temperatureProfileImage(const TemperatureProfile& profile, const QString& caption, qreal scale)
{
    QImage image(qRound(kProfileWidth * scale), qRound(kProfileHeight * scale), QImage::Format_RGB32);
    // A new QImage holds undefined pixels, and rounding its size can leave a thin strip that the
    // canvas does not cover.
    image.fill(Qt::white);
    QPainter painter(&image);
    drawTemperatureProfile(painter, QRectF(0, 0, image.width(), image.height()), profile, caption);
    return image;
}

QByteArray temperatureProfileSvg(const TemperatureProfile& profile, const QString& caption)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    // Size and view box are equal, so one canvas unit is one SVG unit.
    svg.setSize(QSize(kProfileWidth, kProfileHeight));
    svg.setViewBox(QRect(0, 0, kProfileWidth, kProfileHeight));
    svg.setTitle(ProfileTexts::title());
    svg.setDescription(caption);
    {
        // The inner block ends the painter before bytes is returned, because QSvgGenerator
        // completes its document only when painting ends.
        QPainter painter(&svg);
        drawTemperatureProfile(painter, QRectF(0, 0, kProfileWidth, kProfileHeight), profile, caption);
    }
    return bytes;
}

}  // namespace kordel::sheet
