/*
 * Sizes a collector drain one lateral at a time. Each lateral's discharge comes from the drainage
 * coefficient over its area, reduced by a factor that falls as the cumulative area grows. Each
 * row's area and discharge add to the previous row's, and Manning's formula turns the sum into a
 * diameter. Rows must therefore be computed from the top down, and each step reads back the
 * rounded texts already written. The file form is a title line, a heading line and seven
 * comma-separated texts per row, and reading it recovers the coefficient that the file does not
 * keep.
 */
#include "Collector.h"

#include "DataFile.h"
#include "Format.h"

#include "platform/core/CheckedNumber.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace lintergrav::core {

float lateralDischarge(int spacing, int lateralLength, float coefficient)
{
    // The product is at most 10000 x 10000 = 1e8 and fits in 32 bits. Dividing by 86400000 turns
    // mm/day into m/s. Example: spacing 20, length 100, coefficient 7 gives 7 / 86400000 x 2000 /
    // 0.58 = 2.794e-4 m3/s.
    const std::int32_t area = static_cast<std::int32_t>(spacing) * static_cast<std::int32_t>(lateralLength);
    return coefficient / 86400000.0f * static_cast<float>(area) / 0.58f;
}

float collectorDiameter(float n, float Q, float s)
{
    // Q / 1000 turns l/s into m3/s. The calculation runs in double, and only the result is
    // narrowed to float.
    return static_cast<float>(1.548 * std::pow(double(n) * double(Q) / 1000.0, 0.375) *
                              std::pow(double(s), -0.188));
}

float areaFactor(float area)
{
    // At 17.2 ha the formula gives 1.4141 - 0.1457 x ln 17.2, about 0.9996, so the two branches
    // meet almost exactly. Example: 50 ha gives 0.844. The 0.5 floor takes over above roughly 531
    // ha.
    if (area < 17.2f)
        return 1.0f;
    const float factor = 1.4141f - 0.1457f * std::log(area);
    return factor < 0.5f ? 0.5f : factor;
}

QStringList collectorHeadings()
{
    // Same order as the row columns 0 to 6.
    return {QStringLiteral("Lateral Pipe Length (m)"),
            QStringLiteral("Collector Pipe Length (m)"),
            QStringLiteral("Collector Slope"),
            QStringLiteral("Cumulative Area (ha.)"),
            QStringLiteral("Cumulative Discharge (l/s)"),
            QStringLiteral("Manning's n"),
            QStringLiteral("Pipe Diameter (mm)")};
}

void CollectorTable::clear()
{
    m_rows.clear();
    // The coefficient is kept, so a later recalculation still has one.
    m_nextRow = 1;
}

double CollectorTable::cellNumber(int r, int column) const
{
    return toNumber(row(r)[static_cast<size_t>(column)]);
}

void CollectorTable::addLateral(int spacing, float coefficient, float slope, float n, int lateralLength)
{
    // The latest coefficient applies to every row on any later recalculation, not just to this
    // row.
    m_coefficient = coefficient;
    CollectorRow added;
    // Columns 3, 4 and 6 stay empty here; computeRow fills them.
    added[0] = QString::number(lateralLength);
    added[1] = QString::number(spacing);
    added[2] = fixed(slope, 4);
    added[5] = fixed(n, 4);
    m_rows.push_back(added);
    ++m_nextRow;
    computeRow(laterals());
}

void CollectorTable::computeRow(int r)
{
    CollectorRow& current = m_rows.at(static_cast<size_t>(r - 1));
    // The lengths are whole numbers of metres within the inputs' ranges (as read or added).
    const int lateral = fluvo::platform::truncatedIn(cellNumber(r, 0), kMinLength, kMaxLength).value_or(0);
    const int spacing = fluvo::platform::truncatedIn(cellNumber(r, 1), kMinLength, kMaxLength).value_or(0);
    const float q = lateralDischarge(spacing, lateral, m_coefficient);

    double area = cellNumber(r, 1) * cellNumber(r, 0) / 10000.0;
    // Row r - 1 must already be computed, which is why rows are processed from the top down.
    if (r > 1)
        area += cellNumber(r - 1, 3);
    current[3] = fixed(area, 3);
    // The factor reads column 3 back after it was written, so it uses the area rounded to three
    // decimals. Example: 20 x 100 m gives 0.200 ha, factor 1, and discharge 0.279 l/s.
    const float factor = areaFactor(static_cast<float>(cellNumber(r, 3)));
    double discharge = double(q * factor * 1000.0f);
    if (r > 1)
        discharge += cellNumber(r - 1, 4);
    current[4] = fixed(discharge, 3);

    const float d =
        collectorDiameter(static_cast<float>(cellNumber(r, 5)), static_cast<float>(cellNumber(r, 4)),
                          static_cast<float>(cellNumber(r, 2)));
    // The diameter is converted from m to mm and kept to one decimal.
    current[6] = fixed(double(d * 1000.0f), 1);
}

void CollectorTable::recalculate()
{
    // In order from row 1, because each row adds the cumulative values of the row above it.
    for (int r = 1; r <= laterals(); ++r)
        computeRow(r);
}

void CollectorTable::removeLaterals(int first, int last)
{
    if (first > last)
        std::swap(first, last);
    first = std::max(first, 1);
    last = std::min(last, laterals());
    if (first > last)
        return;
    // Removing every row goes through clear, which also resets the next row to 1.
    if (first == 1 && last == laterals()) {
        clear();
        return;
    }
    // Example: removing 2..3 from five rows erases indices 1 and 2, and the next row drops from 6
    // to 4. The rows below change their cumulative sums, hence the recalculation.
    m_rows.erase(m_rows.begin() + (first - 1), m_rows.begin() + last);
    m_nextRow -= last - first + 1;
    recalculate();
}

QString CollectorTable::fileText() const
{
    const QChar cr(13);
    QString text = QStringLiteral("Collector Pipe - Multiple Diameters TextMatrix File") + cr;
    text += QStringLiteral("Lateral Pipe Length (m),Collector Pipe Length (m),") +
            QStringLiteral("Collector Slope,Cumulative Area (ha.),Cumulative Discharge (l/s),") +
            QStringLiteral("Manning's n,Pipe Diameter (mm)") + cr;
    if (m_rows.empty())
        text += QStringLiteral(",,,,,,") + cr;
    for (const CollectorRow& r : m_rows) {
        QStringList cells(r.begin(), r.end());
        text += cells.join(QLatin1Char(',')) + cr;
    }
    return text;
}

bool CollectorTable::read(const QByteArray& bytes)
{
    ItemReader reader(bytes);
    QString ignored;
    // The title is taken as one item, which consumes its line end, and skipLine then passes the
    // heading line.
    if (!reader.item(&ignored) || !reader.skipLine())
        return false;
    size_t n = 0;
    while (!reader.atEnd()) {
        std::array<double, kCollectorColumns> values{};
        QString first;
        if (!reader.item(&first))
            return false;
        bool ok = true;
        values[0] = first.isEmpty() ? 0.0 : toNumber(first, &ok);
        if (!ok)
            return false;
        // An empty or zero first item stops the read with success, before any row is stored.
        if (values[0] == 0.0)
            return true; // an empty table's line: nothing more to read
        for (size_t c = 1; c < kCollectorColumns; ++c)
            if (!reader.number(&values[c]))
                return false;
        // Lengths and spacings within the inputs' ranges, the other values finite and not negative.
        const auto lateral = fluvo::platform::roundedIn(values[0], kMinLength, kMaxLength);
        const auto spacing = fluvo::platform::roundedIn(values[1], kMinLength, kMaxLength);
        if (!lateral || !spacing)
            return false;
        for (size_t c = 2; c < kCollectorColumns; ++c)
            if (!fluvo::platform::finiteIn(values[c], 0.0, std::numeric_limits<float>::max()))
                return false;
        CollectorRow added;
        added[0] = QString::number(*lateral);
        added[1] = QString::number(*spacing);
        for (size_t c = 2; c < kCollectorColumns; ++c)
            added[c] = shortestFloat(static_cast<float>(values[c]));
        ++n;
        // Resizing to n replaces the row at n - 1. The first stored line therefore cuts any rows
        // held before the read down to one.
        m_rows.resize(n);
        m_rows[n - 1] = added;
    }
    m_nextRow = laterals() + 1;
    // The file does not keep the drainage coefficient; the first lateral gives it back, to the
    // input's precision, so that a later recalculation does not work with a coefficient of 0.
    if (!m_rows.empty()) {
        const double area = cellNumber(1, 0) * cellNumber(1, 1);
        const double factor = areaFactor(static_cast<float>(cellNumber(1, 3)));
        if (area > 0.0 && factor > 0.0) {
            // This inverts lateralDischarge on row 1, whose cumulative discharge is its own.
            // Example: 0.279 l/s over 2000 m2 with factor 1 gives 0.000279 x 0.58 x 86400000 /
            // 2000 = 6.99, which rounds to 7.0.
            const double c = cellNumber(1, 4) / 1000.0 * 0.58 * 86400000.0 / area / factor;
            m_coefficient = static_cast<float>(std::nearbyint(c * 10.0) / 10.0);
        }
    }
    return true;
}

} // namespace lintergrav::core
