/*
 * Draws the drained-field diagram in a fixed 8310 by 5310 twip space that paintEvent scales to the
 * widget. Clicks are mapped back into that space to find which described part was hit. The part
 * rectangles in m_parts use the same coordinates as the drawing; the K1 and K2 labels, for
 * instance, are drawn in exactly their parts' rectangles. Moving a drawn element therefore means
 * moving its rectangle as well.
 */
#include "DrainDiagram.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace lintergrav::ui {

namespace {
// The full-size drawing is 8310 x 5310 twips.
constexpr double kWidthTwips = 8310.0;
constexpr double kHeightTwips = 5310.0;
} // namespace

DrainDiagram::DrainDiagram(QWidget* parent) : QWidget(parent)
{
    // Searched in this order, and the first hit wins. Both drains share one description, and so do
    // both halves of the water table.
    m_parts = {
        {{2160, 1200, 735, 615}, "Soil Conductivity above drainage base"},
        {{2160, 3720, 735, 615}, "Soil Conductivity below drainage base"},
        {{3720, 2280, 615, 375}, "Mid-drain water table head above drainage base"},
        {{240, 4560, 7815, 495}, "Impermeable layer"},
        {{7440, 960, 375, 3495}, "Total depth to impermeable layer"},
        {{6000, 2880, 495, 1575}, "Depth of impermeable layer below drainage base"},
        {{600, 960, 375, 1695}, "Field drain depth"},
        {{3720, 960, 615, 1095}, "Mid-drain water table depth"},
        {{1110, 2610, 375, 375}, "Subsurface pipe drains at drainage base"},
        {{6750, 2610, 375, 375}, "Subsurface pipe drains at drainage base"},
        {{1560, 2160, 1935, 255}, "Water table profile"},
        {{4680, 2160, 2055, 255}, "Water table profile"},
    };
    setCursor(Qt::PointingHandCursor);
}

QString DrainDiagram::partAt(const QPoint& point) const
{
    // Converts widget pixels back to twips, with max(1, …) guarding a zero-size widget. In the 360
    // by 230 splash diagram, a click at (180, 100) maps to (4155, 2308.7), inside the mid-drain
    // head rectangle that spans y 2280 to 2655.
    const double x = point.x() * kWidthTwips / std::max(1, width());
    const double y = point.y() * kHeightTwips / std::max(1, height());
    for (const Part& part : m_parts)
        if (QRectF(part.twips).contains(x, y))
            return part.description;
    return {};
}

void DrainDiagram::mousePressEvent(QMouseEvent* event)
{
    const QString description = partAt(event->position().toPoint());
    // An empty description means no part was hit, and then no signal goes out.
    if (!description.isEmpty())
        emit partClicked(description);
}

void DrainDiagram::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Every coordinate after this point is in twips.
    p.scale(width() / kWidthTwips, height() / kHeightTwips);
    // Sky, soil above and below the drains, the impermeable layer.
    p.fillRect(QRectF(0, 0, kWidthTwips, 960), QColor(200, 230, 255));
    p.fillRect(QRectF(0, 960, kWidthTwips, 3600), QColor(190, 150, 100));
    // The darker lower soil is painted over the upper fill, so its edge at y 2800 marks the
    // drainage base, next to the drain centres at 2797.5.
    p.fillRect(QRectF(0, 2800, kWidthTwips, 1760), QColor(170, 130, 85));
    QBrush layer(QColor(90, 90, 90), Qt::BDiagPattern);
    p.fillRect(QRectF(0, 4560, kWidthTwips, 750), QColor(120, 120, 120));
    // Grey fill first, then the hatch brush over it, because a pattern brush leaves its gaps
    // unpainted.
    p.fillRect(QRectF(0, 4560, kWidthTwips, 750), layer);
    // Crop along the surface.
    p.setPen(QPen(QColor(30, 140, 30), 40));
    // Crop strokes every 300 twips from x 150 to 8250, 28 in all.
    for (int x = 150; x < 8300; x += 300)
        p.drawLine(QLineF(x, 960, x + 60, 700));
    // Water table: highest midway between the drains.
    QPainterPath table;
    table.moveTo(1300, 2800);
    // With control points at y 2000, the curve's midpoint lies at (2800 + 3·2000 + 3·2000 + 2800)
    // / 8 = 2200, the y where the H and h arrows meet.
    table.cubicTo(2500, 2000, 5500, 2000, 6940, 2800);
    p.setPen(QPen(QColor(0, 60, 220), 45, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    p.drawPath(table);
    // Drains.
    p.setPen(QPen(Qt::black, 30));
    p.setBrush(QColor(240, 240, 240));
    p.drawEllipse(QRectF(1110, 2610, 375, 375));
    p.drawEllipse(QRectF(6750, 2610, 375, 375));
    // Dimension lines: drain depth, mid-drain depth and head, layer depths.
    p.setPen(QPen(Qt::black, 20));
    // Draws a shaft with a head at each end, each head made of two strokes 60 twips to the side
    // and 90 twips along.
    auto arrow = [&](double x, double top, double bottom) {
        p.drawLine(QLineF(x, top, x, bottom));
        p.drawLine(QLineF(x - 60, top + 90, x, top));
        p.drawLine(QLineF(x + 60, top + 90, x, top));
        p.drawLine(QLineF(x - 60, bottom - 90, x, bottom));
        p.drawLine(QLineF(x + 60, bottom - 90, x, bottom));
    };
    arrow(790, 960, 2800);
    arrow(4030, 960, 2200);
    arrow(4030, 2200, 2800);
    arrow(6250, 2800, 4560);
    arrow(7630, 960, 4560);
    QFont f = font();
    // At full size (554 pixels wide) the painter scale is 1/15, so fifteen times the point size
    // brings text back to the widget's font size; smaller widgets shrink it in proportion.
    f.setPointSizeF(f.pointSizeF() * 15.0);
    p.setFont(f);
    p.setPen(Qt::black);
    p.drawText(QRectF(2160, 1200, 735, 615), Qt::AlignCenter, "K1");
    p.drawText(QRectF(2160, 3720, 735, 615), Qt::AlignCenter, "K2");
    p.drawText(QRectF(880, 1500, 500, 400), Qt::AlignCenter, "W");
    p.drawText(QRectF(4100, 1300, 500, 400), Qt::AlignCenter, "H");
    p.drawText(QRectF(4100, 2250, 500, 400), Qt::AlignCenter, "h");
    p.drawText(QRectF(6320, 3400, 500, 400), Qt::AlignCenter, "a");
    p.drawText(QRectF(7680, 2500, 500, 400), Qt::AlignCenter, "D");
    p.drawText(QRectF(3000, 2900, 2000, 400), Qt::AlignCenter, "L");
    // The line under L spans the drain centres, x 1300 to 6940.
    p.drawLine(QLineF(1300, 3350, 6940, 3350));
    p.setPen(Qt::white);
    p.drawText(QRectF(240, 4700, 7815, 495), Qt::AlignCenter, "Impermeable layer");
}

} // namespace lintergrav::ui
