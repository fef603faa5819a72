#pragma once
// A collector drain whose diameter grows along its length: one table row per lateral, from the
// collector's upper end. The table's texts are its only store, so every calculation reads the
// rounded values shown.
//
// Columns: 0 lateral length [m] "0", 1 collector section length = drain spacing [m] "0",
//          2 section slope "0.0000", 3 cumulative area [ha] "0.000",
//          4 cumulative discharge [l/s] "0.000", 5 Manning's n "0.0000", 6 inside diameter [mm] "0.0"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace lintergrav::core {

constexpr int kCollectorColumns = 7;
//! Lateral lengths and drain spacings [m] that the collector's inputs allow.
constexpr int kMinLength = 5;
constexpr int kMaxLength = 10000;
using CollectorRow = std::array<QString, kCollectorColumns>;

//! Discharge of one lateral [m3/s]: coefficient [mm/day] over spacing x length [m2], / 0.58.
float lateralDischarge(int spacing, int lateralLength, float coefficient);
//! Manning's diameter [m] with the discharge Q in [l/s].
float collectorDiameter(float n, float Q, float s);
//! The reduction of a lateral's discharge at a cumulative area [ha].
float areaFactor(float area);

QStringList collectorHeadings();

class CollectorTable
{
public:
    int laterals() const { return static_cast<int>(m_rows.size()); }
    //! Row r of the lateral table, 1-based.
    const CollectorRow& row(int r) const { return m_rows.at(static_cast<size_t>(r - 1)); }
    //! The row number the next lateral takes; 1 for an empty table.
    int nextRow() const { return m_nextRow; }
    //! Drainage coefficient [mm/day] of the latest Add Lateral; 0 when unknown.
    float coefficient() const { return m_coefficient; }
    void setCoefficient(float c) { m_coefficient = c; }

    void clear();
    //! Adds a lateral at the lower end and computes its row.
    void addLateral(int spacing, float coefficient, float slope, float n, int lateralLength);
    //! Removes lateral rows first..last (1-based, either order) and recalculates the rest.
    void removeLaterals(int first, int last);
    void recalculate();

    //! Collector file text: title, heading line, one line of seven texts per row.
    QString fileText() const;
    //! Reads a collector file: false on failure, with the rows read before it kept.
    bool read(const QByteArray& bytes);

private:
    void computeRow(int r);
    double cellNumber(int r, int column) const;

    std::vector<CollectorRow> m_rows;
    int m_nextRow = 1;
    float m_coefficient = 0.0f;
};

inline const QString kCollectorReadError =
    QStringLiteral("There was an error opening the file. ") +
    QStringLiteral("Please check that the file is a Pipe Design data file");

} // namespace lintergrav::core
