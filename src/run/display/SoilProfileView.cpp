/*
 * Paints the soil profile kept in a ProfileLayout into the widget, stretching the layout's
 * coordinate space to the widget's size on each axis separately. The display fills the layout and
 * calls setReady once it is set up; until then, or while the layout has no height, nothing is
 * drawn. Items are painted back to front, so later ones cover earlier ones: cover frames, the
 * depth axis and grid, the drains, the water and salt blocks, the root hatching, the crop cover,
 * then the surface, bottom and water-table lines, and the crop's name last.
 */
#include "run/display/SoilProfileView.h"

#include "localise/StringTable.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

namespace fluvo::run {

namespace {

QColor qcolour(const Rgb& c)
{
    return QColor(c.r, c.g, c.b);
}

const QColor kGrey(192, 192, 192);
const QColor kDarkRed(128, 0, 0);
const QColor kDarkBlue(0, 0, 128);

// Depths in metres with one decimal, e.g. 0.5 gives "0.5" and 2 gives "2.0".
QString depthText(float metres)
{
    return QString::number(static_cast<double>(metres), 'f', 1);
}

} // namespace

SoilProfileView::SoilProfileView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Picture1"));
    // The background is filled white before each paint, so everything paintEvent leaves out shows
    // white, including the whole picture before setReady.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setMinimumSize(220, 300);
}

void SoilProfileView::setCropText(const QString& text)
{
    // An unchanged name returns early, so repeated calls with the same name cause no repaint.
    if (m_crop == text)
        return;
    m_crop = text;
    update();
}

void SoilProfileView::setReady(bool ready)
{
    m_ready = ready;
    update();
}

void SoilProfileView::paintEvent(QPaintEvent*)
{
    // Without this check, an H of zero would make the vertical scale sy infinite.
    if (!m_ready || m_layout.H <= 0.0f)
        return;
    const ProfileLayout& L = m_layout;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, true);
    // Layout units map to pixels with separate x and y factors, so the picture fills the widget
    // without keeping its aspect ratio; e.g. a layout 4400 units wide in a 220-pixel widget gives
    // sx = 0.05.
    const double sx = width() / static_cast<double>(L.width());
    const double sy = height() / static_cast<double>(L.H);
    const auto X = [sx](double x) { return x * sx; };
    const auto Y = [sy](double y) { return y * sy; };
    const auto pt = [&](double x, double y) { return QPointF(X(x), Y(y)); };
    const auto rect = [&](const Box& b) { return QRectF(X(b.left), Y(b.top), X(b.width), Y(b.height)); };
    const QFontMetricsF fm(font());
    // Text placed with its right edge at x, centred on y.
    const auto textRight = [&](double x, double y, const QString& t) {
        // The advance width is already in pixels, so it is subtracted after x is scaled; half the
        // ascent lowers the baseline so that the text is centred on y.
        p.drawText(QPointF(X(x) - fm.horizontalAdvance(t), Y(y) + fm.ascent() / 2 - 1), t);
    };

    const double surface = L.sSurfaceY;
    const double tick = L.sTickInterval;

    // Cover frames and the "100% Cover" line.
    p.setPen(QPen(kGrey, 1, Qt::DotLine));
    // There is one frame per column, and the salinity column's frame only when salinity is on;
    // each frame is inset 50 units on both sides and rises 500 units above the surface.
    for (int c = L.salinityOn() ? 1 : 0; c >= 0; --c) {
        const double left = L.columnLeft(c) + 50;
        const double right = L.columnLeft(c) + L.columnWidth(c) - 50;
        QPainterPath frame(pt(left, surface));
        frame.lineTo(pt(left, surface - 500));
        frame.lineTo(pt(right, surface - 500));
        frame.lineTo(pt(right, surface));
        p.drawPath(frame);
    }
    p.setPen(Qt::black);
    p.drawText(QPointF(X(3200), Y(surface - 500) - 2), QStringLiteral("100% Cover"));

    // Depth axis.
    p.setPen(QPen(kGrey, 1, Qt::SolidLine));
    // A cut profile gets a line at sCutY labelled with the whole profile depth, and its axis is
    // drawn as two separate segments instead of one.
    if (L.bProfileCut) {
        p.drawLine(pt(450, L.sCutY), pt(3850, L.sCutY));
        p.setPen(Qt::black);
        textRight(400, L.sCutY, depthText(L.sProfileDepth));
        p.setPen(QPen(kGrey, 1));
        const double last = 1000.0 * (L.lTickCount - 1);
        p.drawLine(pt(500, surface - 100 * tick), pt(500, surface + tick * (last + 200)));
        p.drawLine(pt(500, L.sCutY + 200 * tick), pt(500, surface + tick * (last + 300)));
    } else {
        p.drawLine(pt(500, surface - 100 * tick), pt(500, L.H - surface + 100 * tick + 500));
    }
    p.setPen(Qt::black);
    p.drawText(QPointF(X(100), Y(surface - 100 * tick) - fm.height()), localise::numberedString(500));

    // Depth grid.
    for (int k = 1; k <= L.lTickCount; ++k) {
        // Depth runs at 1000 layout units per metre: with a tick of 0.5, k = 3 gives y = surface +
        // 1000 and the label "1.0".
        const double y = surface + 1000.0 * tick * (k - 1);
        p.setPen(QPen(kGrey, 1));
        p.drawLine(pt(450, y), pt(3850, y));
        p.setPen(Qt::black);
        textRight(400, y, depthText(static_cast<float>(tick * (k - 1))));
    }

    // Drains.
    if (L.drainageOn() && L.bDrainsDrawn) {
        // The two drains sit r inside the axis ends at 550 and 3800, at the drain depth converted
        // at 1000 units per metre.
        const double r = L.drainRadius();
        const double yd = surface + 1000.0 * L.drainDepth;
        p.setPen(QPen(kGrey, 1));
        p.setBrush(Qt::NoBrush);
        for (double cx : {550 + r, 3800 - r})
            p.drawEllipse(pt(cx, yd), X(r), X(r)); // round, as the x scale gives it
        const double yLow = std::nearbyint(L.H - 200 * tick);
        const double yHigh = std::nearbyint(yd + 2 * r - (0.5 - tick) * 200);
        p.setPen(QPen(kGrey, 1, Qt::DotLine));
        for (double cx : {550 + r, 3800 - r})
            p.drawLine(pt(cx, yLow), pt(cx, yHigh));
        const QString label = QString::number(L.drainSpacing) + localise::numberedString(1825);
        // The label's pixel width is turned back into layout units so that the spacing line can
        // break around it: the gap is 1.1 label widths wide and centred on 2175, and the text
        // starts half a width left of centre (0.6 / 1.2).
        const double labelWidth = fm.horizontalAdvance(label) / sx;
        const double ys = yLow - 100 * tick;
        p.drawLine(pt(550 + r, ys), pt(2175 - 1.1 * labelWidth / 2, ys));
        p.drawLine(pt(2175 + 1.1 * labelWidth / 2, ys), pt(3800 - r, ys));
        p.setPen(Qt::black);
        p.drawText(QPointF(X(2175 - 0.6 * labelWidth / 1.2), Y(ys) + fm.ascent() / 2 - 1), label);
        p.setPen(QPen(kGrey, 1));
        // A diagonal across the right drain marks its diameter, which is labelled with two
        // decimals, right-aligned at 4250.
        p.drawLine(pt(3800 - 2.2 * r, yd + 1.2 * r), pt(3800 + 0.2 * r, yd - 1.2 * r));
        p.setPen(Qt::black);
        textRight(4250, yd, QString::number(static_cast<double>(L.drainDiameter), 'f', 2));
    }

    // Blocks of the stores.
    p.setPen(QPen(Qt::black, 1));
    // These are the water and salt blocks of the five layers; hidden or zero-height blocks are
    // skipped, so no empty outline is drawn.
    for (size_t i = 0; i < 5; ++i) {
        for (const Box* b : {&L.rWater[i], &L.rSalt[i]}) {
            if (!b->visible || b->height <= 0.0f)
                continue;
            p.setBrush(qcolour(b->colour));
            p.drawRect(rect(*b));
        }
    }
    // Root zone hatching.
    p.setBrush(QBrush(Qt::black, Qt::DiagCrossPattern));
    // The hatching is drawn after the blocks so that it lies over them, still using the black pen
    // set above.
    for (const Box& b : L.rRt)
        if (b.visible)
            p.drawRect(rect(b));
    // Crop cover.
    p.setPen(Qt::NoPen);
    for (const Box& b : L.rCover) {
        if (!b.visible || b.height <= 0.0f)
            continue;
        p.setBrush(qcolour(b.colour));
        p.drawRect(rect(b));
    }
    p.setBrush(Qt::NoBrush);

    // Surface, bottom and water table.
    p.setPen(QPen(kDarkRed, 3));
    p.drawLine(pt(450, surface), pt(3850, surface));
    // The bottom line goes at the cut when the profile is cut, and otherwise at the full profile
    // depth below the surface.
    const double bottom = L.bProfileCut ? L.sCutY : surface + 1000.0 * L.sProfileDepth;
    p.drawLine(pt(450, bottom), pt(3850, bottom));
    if (L.drainageOn()) {
        p.setPen(QPen(kDarkBlue, 3));
        p.drawLine(pt(450, L.waterTableY()), pt(3850, L.waterTableY()));
    }

    // The crop in the ground.
    if (!m_crop.isEmpty()) {
        p.setPen(QColor(0, 128, 0));
        const double w = fm.horizontalAdvance(m_crop);
        // The name is placed in widget pixels, not layout units: it is centred across the widget,
        // just below its top edge.
        p.drawText(QPointF(width() / 2.0 - w / 2, fm.ascent() + 4), m_crop);
    }
}

} // namespace fluvo::run
