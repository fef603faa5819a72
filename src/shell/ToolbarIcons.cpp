/*
 * Draws all of the shell's pictures in code with QPainter on a grid of 32 units. draw makes a
 * transparent square pixmap of the asked size, scales the painter by size/32 and picks the drawing
 * routine by key, so each routine works in 0..32 coordinates whatever the size. toolbarIcon and
 * programIcon gather several sizes of the same drawing into a QIcon, toolbarIcon adding greyed
 * copies for disabled buttons. paintFieldPicture paints a soil profile with a water table, drains
 * and crops into any rectangle, scaling its parts to that rectangle.
 */
#include "shell/ToolbarIcons.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace fluvo::shell {
namespace {

// Colours shared by several pictures: three soil browns from dark to light, water blue, two leaf
// greens and a dark ink for outlines.
const QColor kSoilDark{121, 85, 61};
const QColor kSoilMid{161, 120, 82};
const QColor kSoilLight{205, 170, 125};
const QColor kWater{33, 122, 214};
const QColor kLeaf{56, 142, 60};
const QColor kLeafLight{129, 199, 132};
const QColor kInk{55, 71, 79};

// A white-rimmed disc in the lower-right corner (19 to 32 on the grid) with the number in it; the
// 10-pixel font is in grid units, so it grows with the icon.
void badge(QPainter& p, int number, const QColor& colour)
{
    const QRectF r(19, 19, 13, 13);
    p.setPen(QPen(Qt::white, 1.2));
    p.setBrush(colour);
    p.drawEllipse(r);
    QFont f = p.font();
    f.setPixelSize(10);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(r, Qt::AlignCenter, QString::number(number));
}

// The grass strip (6 to 11) is partly covered by the light band drawn after it from 10, so only
// its rounded top shows; the dark band's rounded corners close the bottom.
void soil(QPainter& p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kLeaf);
    p.drawRoundedRect(QRectF(3, 6, 26, 5), 2, 2);
    p.setBrush(kSoilLight);
    p.drawRect(QRectF(3, 10, 26, 6));
    p.setBrush(kSoilMid);
    p.drawRect(QRectF(3, 16, 26, 6));
    p.setBrush(kSoilDark);
    p.drawRoundedRect(QRectF(3, 22, 26, 6), 2, 2);
    p.setBrush(QColor(255, 255, 255, 90));
    for (const QPointF pt :
         {QPointF(8, 13), QPointF(20, 14), QPointF(13, 19), QPointF(24, 24), QPointF(9, 25)})
        p.drawEllipse(pt, 1.2, 1.2);
}

// drawChord takes angles in sixteenths of a degree: from 200° over 140° runs along the bottom of
// the circle, so the blue chord is water lying in the drain pipe.
void drainage(QPainter& p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kSoilLight);
    p.drawRoundedRect(QRectF(3, 4, 26, 24), 3, 3);
    p.setPen(QPen(kWater, 1.6, Qt::DashLine));
    p.drawLine(QPointF(5, 12), QPointF(27, 12));
    p.setPen(QPen(kInk, 1.5));
    p.setBrush(QColor(236, 239, 241));
    p.drawEllipse(QPointF(16, 20), 5.5, 5.5);
    p.setBrush(kWater);
    p.setPen(Qt::NoPen);
    p.drawChord(QRectF(11.5, 15.5, 9, 9), 200 * 16, 140 * 16);
}

// Eight rays at 45° steps (i·π/4) from radius 6.5 to 9 around a sun at (11, 11); the cloud's three
// shapes are merged by simplified() so the pen draws one outline without inner seams.
void climate(QPainter& p)
{
    p.setPen(QPen(QColor(249, 168, 37), 1.6));
    for (int i = 0; i < 8; ++i) {
        const double a = i * M_PI / 4;
        p.drawLine(QPointF(11 + 6.5 * std::cos(a), 11 + 6.5 * std::sin(a)),
                   QPointF(11 + 9 * std::cos(a), 11 + 9 * std::sin(a)));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(253, 216, 53));
    p.drawEllipse(QPointF(11, 11), 5, 5);
    p.setBrush(QColor(207, 216, 220));
    p.setPen(QPen(QColor(144, 164, 174), 1));
    QPainterPath cloud;
    cloud.addEllipse(QRectF(10, 12, 10, 9));
    cloud.addEllipse(QRectF(16, 9, 11, 11));
    cloud.addRoundedRect(QRectF(9, 15, 21, 7), 3.5, 3.5);
    p.drawPath(cloud.simplified());
    p.setPen(QPen(kWater, 1.8, Qt::SolidLine, Qt::RoundCap));
    for (int x : {13, 19, 25})
        p.drawLine(QPointF(x, 24), QPointF(x - 2, 29));
}

// Two leaves, each closed by two quadratic curves returning to the stem, the right one higher and
// lighter.
void crop(QPainter& p)
{
    p.setPen(QPen(kSoilMid, 2.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(4, 28), QPointF(26, 28));
    p.setPen(QPen(kLeaf, 1.8, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(14, 27), QPointF(14, 6));
    p.setPen(Qt::NoPen);
    p.setBrush(kLeaf);
    QPainterPath left;
    left.moveTo(14, 20);
    left.quadTo(4, 19, 4, 11);
    left.quadTo(12, 12, 14, 20);
    p.drawPath(left);
    p.setBrush(kLeafLight);
    QPainterPath right;
    right.moveTo(14, 15);
    right.quadTo(24, 14, 25, 6);
    right.quadTo(16, 6, 14, 15);
    p.drawPath(right);
}

// A drop from its tip at (14, 3) round to its bottom at y 28 in four cubic curves, shaded from
// light blue at the top left to kWater at the bottom right.
void drop(QPainter& p)
{
    QPainterPath d;
    d.moveTo(14, 3);
    d.cubicTo(14, 3, 5, 14, 5, 19);
    d.cubicTo(5, 25, 9, 28, 14, 28);
    d.cubicTo(19, 28, 23, 25, 23, 19);
    d.cubicTo(23, 14, 14, 3, 14, 3);
    QLinearGradient g(5, 3, 23, 28);
    g.setColorAt(0, QColor(100, 181, 246));
    g.setColorAt(1, kWater);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPath(d);
    p.setBrush(QColor(255, 255, 255, 140));
    p.drawEllipse(QRectF(9, 16, 3, 6));
}

void settings(QPainter& p)
{
    p.setPen(QPen(kInk, 2, Qt::SolidLine, Qt::RoundCap));
    const double ys[] = {8, 16, 24};
    const double knobs[] = {20, 10, 17};
    // The pen is set again each pass because drawing the knob leaves a white pen; knobs at x 20,
    // 10 and 17 on tracks at y 8, 16 and 24.
    for (int i = 0; i < 3; ++i) {
        p.setPen(QPen(kInk, 2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(5, ys[i]), QPointF(27, ys[i]));
        p.setPen(QPen(Qt::white, 1.2));
        p.setBrush(kWater);
        p.drawEllipse(QPointF(knobs[i], ys[i]), 3.6, 3.6);
    }
}

void run(QPainter& p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(46, 125, 50));
    p.drawEllipse(QRectF(3, 3, 26, 26));
    QPainterPath tri;
    tri.moveTo(12.5, 9);
    tri.lineTo(22.5, 16);
    tri.lineTo(12.5, 23);
    tri.closeSubpath();
    p.setBrush(Qt::white);
    p.drawPath(tri);
}

// The blank page that the summary, arrow and remove pictures draw on.
void sheet(QPainter& p)
{
    p.setPen(QPen(kInk, 1.3));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(5, 3, 21, 26), 2, 2);
}

// A blue header band, then two row lines and two column lines making a 3 by 3 grid of cells.
void table(QPainter& p)
{
    p.setPen(QPen(kInk, 1.3));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(3, 5, 26, 22), 2, 2);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(144, 202, 249));
    p.drawRect(QRectF(4, 6, 24, 5));
    p.setPen(QPen(QColor(120, 144, 156), 1));
    for (double y : {16.0, 21.0})
        p.drawLine(QPointF(4, y), QPointF(28, y));
    for (double x : {12.0, 20.0})
        p.drawLine(QPointF(x, 6), QPointF(x, 27));
}

void plot(QPainter& p)
{
    p.setPen(QPen(kInk, 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(5, 4), QPointF(5, 27));
    p.drawLine(QPointF(5, 27), QPointF(28, 27));
    p.setPen(QPen(kWater, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPolygonF line{QPointF(7, 21), QPointF(12, 14), QPointF(17, 18), QPointF(22, 9), QPointF(27, 12)};
    p.drawPolyline(line);
    p.setPen(QPen(kLeaf, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPolygonF line2{QPointF(7, 24), QPointF(13, 22), QPointF(18, 23), QPointF(23, 19), QPointF(27, 20)};
    p.drawPolyline(line2);
}

// A bold Greek capital sigma centred on the page.
void summary(QPainter& p)
{
    sheet(p);
    QFont f = p.font();
    f.setPixelSize(19);
    f.setBold(true);
    p.setFont(f);
    p.setPen(kWater);
    p.drawText(QRectF(5, 3, 21, 26), Qt::AlignCenter, QStringLiteral("\u03A3"));
}

// in gives a green arrow pointing down into the page corner (tip at y 29.5); otherwise a blue
// arrow pointing up (tip at 18.5).
void arrow(QPainter& p, bool in)
{
    sheet(p);
    p.setPen(QPen(kInk, 1));
    for (double y : {9.0, 13.0, 17.0})
        p.drawLine(QPointF(9, y), QPointF(20, y));
    const QColor c = in ? QColor(46, 125, 50) : kWater;
    p.setPen(QPen(c, 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    if (in) {
        p.drawLine(QPointF(24, 19), QPointF(24, 29));
        p.drawPolyline(QPolygonF{QPointF(20, 25), QPointF(24, 29.5), QPointF(28, 25)});
    } else {
        p.drawLine(QPointF(24, 29), QPointF(24, 19));
        p.drawPolyline(QPolygonF{QPointF(20, 23), QPointF(24, 18.5), QPointF(28, 23)});
    }
}

// A red disc with a white minus over the page's lower-right corner.
void removeSets(QPainter& p)
{
    sheet(p);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(198, 40, 40));
    p.drawEllipse(QRectF(15, 15, 15, 15));
    p.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(19, 22.5), QPointF(26, 22.5));
}

void help(QPainter& p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kWater);
    p.drawEllipse(QRectF(3, 3, 26, 26));
    QFont f = p.font();
    f.setPixelSize(19);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(3, 3, 26, 26), Qt::AlignCenter, QStringLiteral("?"));
}

// An unknown key leaves the pixmap transparent.
QPixmap draw(const QString& key, int size)
{
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // E.g. size 16 gives a factor of 0.5 and size 48 a factor of 1.5.
    p.scale(size / 32.0, size / 32.0);
    if (key == QLatin1String("Soil"))
        soil(p);
    else if (key == QLatin1String("Drainage"))
        drainage(p);
    else if (key == QLatin1String("Climate"))
        climate(p);
    else if (key.startsWith(QLatin1String("Crop"))) {
        crop(p);
        // The key's last character is the badge number: "Crop2" shows 2; a last character that is
        // not a digit reads as 0.
        badge(p, key.right(1).toInt(), kLeaf.darker(120));
    } else if (key.startsWith(QLatin1String("Irrigation"))) {
        drop(p);
        badge(p, key.right(1).toInt(), kWater.darker(130));
    } else if (key == QLatin1String("Run_Settings"))
        settings(p);
    else if (key == QLatin1String("Analysis_Run"))
        run(p);
    else if (key == QLatin1String("View_Results"))
        table(p);
    else if (key == QLatin1String("Plot_Results"))
        plot(p);
    else if (key == QLatin1String("View_Summary"))
        summary(p);
    else if (key == QLatin1String("Add_results"))
        arrow(p, true);
    else if (key == QLatin1String("Export_Results"))
        arrow(p, false);
    else if (key == QLatin1String("Remove_Results"))
        removeSets(p);
    else if (key == QLatin1String("Help"))
        help(p);
    else if (key == QLatin1String("Program")) {
        // The program's own picture: a green band and a soil body overlapping from 12 to 14, a
        // drain circle in the soil and three stalks above.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(129, 199, 132));
        p.drawRoundedRect(QRectF(2, 2, 28, 12), 3, 3);
        p.setBrush(kSoilMid);
        p.drawRoundedRect(QRectF(2, 12, 28, 18), 3, 3);
        p.setPen(QPen(kWater, 2));
        p.setBrush(QColor(236, 239, 241));
        p.drawEllipse(QPointF(16, 22), 4, 4);
        p.setPen(QPen(kLeaf.darker(130), 2, Qt::SolidLine, Qt::RoundCap));
        for (int x : {8, 16, 24})
            p.drawLine(QPointF(x, 12), QPointF(x, 5));
    }
    return pm;
}

} // namespace

// Normal pictures at 16, 24, 32 and 48 pixels; greyed copies only at 16, 24 and 32.
QIcon toolbarIcon(const QString& key)
{
    if (key.isEmpty())
        return {};
    QIcon icon;
    for (int size : {16, 24, 32, 48})
        icon.addPixmap(draw(key, size));
    // A greyed picture for disabled buttons: the style's own derivation is too faint on some themes.
    for (int size : {16, 24, 32}) {
        QPixmap pm = draw(key, size);
        QImage img = pm.toImage().convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < img.height(); ++y) {
            // The conversion to ARGB32 makes each scan line a row of 32-bit QRgb values, which
            // this cast relies on.
            auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
            for (int x = 0; x < img.width(); ++x) {
                const int g = qGray(line[x]);
                // Grey 0 to 255 is squeezed into 150 to 240: black becomes 150, white 240; alpha
                // drops to two thirds, e.g. 255 becomes 170.
                const int light = 150 + g * 90 / 255;
                line[x] = qRgba(light, light, light, qAlpha(line[x]) * 2 / 3);
            }
        }
        icon.addPixmap(QPixmap::fromImage(img), QIcon::Disabled);
    }
    return icon;
}

QIcon programIcon()
{
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64})
        icon.addPixmap(draw(QStringLiteral("Program"), size));
    return icon;
}

// save and restore leave the caller's painter as it was. The sky fills the top 38 percent; e.g. a
// height of 500 puts the ground 190 below the top and gives five layers of 62.
void paintFieldPicture(QPainter& p, const QRectF& a)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const double ground = a.top() + a.height() * 0.38;
    QLinearGradient sky(a.topLeft(), QPointF(a.left(), ground));
    sky.setColorAt(0, QColor(187, 222, 251));
    sky.setColorAt(1, QColor(232, 245, 253));
    p.fillRect(QRectF(a.left(), a.top(), a.width(), ground - a.top()), sky);
    // Soil layers
    const QColor layers[] = {QColor(188, 152, 106), QColor(166, 128, 88), QColor(141, 105, 72),
                             QColor(121, 88, 62), QColor(101, 74, 54)};
    const double layerHeight = (a.bottom() - ground) / 5.0;
    // Each band is one unit taller than its step so fractional edges leave no light seam between
    // layers.
    for (int i = 0; i < 5; ++i)
        p.fillRect(QRectF(a.left(), ground + i * layerHeight, a.width(), layerHeight + 1), layers[i]);
    // Saturated zone under a water table that rises midway between the drains.
    const double drainDepth = ground + layerHeight * 2.9;
    const double rise = layerHeight * 0.9;
    // One drain for each 220 units of width, at least two; e.g. width 1000 gives 4 drains, 250
    // apart.
    const int drains = std::max(2, static_cast<int>(a.width() / 220));
    const double spacing = a.width() / drains;
    QPainterPath table;
    for (int i = 0; i <= 200; ++i) {
        const double x = a.left() + a.width() * i / 200.0;
        // The term equals |cos(π·dx/spacing)|: it is 0 at dx = spacing/2 + k·spacing, where the
        // drains sit, so the table touches drainDepth there, and it is 1 halfway between drains
        // and at the edges, where the table rises by rise. 200 segments keep the curve smooth.
        const double y = drainDepth - rise * std::abs(std::sin(M_PI * (x - a.left()) / spacing - M_PI / 2));
        if (i == 0)
            table.moveTo(x, y);
        else
            table.lineTo(x, y);
    }
    // The table's curve closed along the bottom edge, filled translucent blue as the saturated
    // zone.
    QPainterPath saturated = table;
    saturated.lineTo(a.right(), a.bottom());
    saturated.lineTo(a.left(), a.bottom());
    saturated.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 110, 210, 95));
    p.drawPath(saturated);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(25, 118, 210), 2, Qt::DashLine));
    p.drawPath(table);
    // Drains, midway between the crests of the water table
    p.setPen(QPen(QColor(55, 71, 79), 2));
    p.setBrush(QColor(236, 239, 241));
    // E.g. a layer height of 62 gives 11.16, clamped to 9.
    const double r = std::clamp(layerHeight * 0.18, 3.0, 9.0);
    for (int i = 0; i < drains; ++i)
        p.drawEllipse(QPointF(a.left() + (i + 0.5) * spacing, drainDepth), r, r);
    // Crops
    p.setPen(QPen(QColor(56, 142, 60), 2, Qt::SolidLine, Qt::RoundCap));
    // Plants every 18 units from 12 in, 12 percent of the height tall but no more than 40, each
    // with two side leaves.
    const double plantHeight = std::min(40.0, a.height() * 0.12);
    for (double x = a.left() + 12; x < a.right(); x += 18) {
        p.drawLine(QPointF(x, ground), QPointF(x, ground - plantHeight));
        p.drawLine(QPointF(x, ground - plantHeight * 0.5),
                   QPointF(x - plantHeight * 0.25, ground - plantHeight * 0.75));
        p.drawLine(QPointF(x, ground - plantHeight * 0.65),
                   QPointF(x + plantHeight * 0.25, ground - plantHeight * 0.9));
    }
    p.restore();
}

} // namespace fluvo::shell
