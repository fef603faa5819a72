#pragma once
// `MSFlexResults` of the run display: one row per daily result item (grid row r shows daily
// column r + 1; row 0, the dates, is the horizontal header and rows 1..28 are the model's rows
// 0..27) and one column per simulated day, appended as the run goes on.

#include "results/ResultsLayout.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace fluvo::run {

class DailyGridModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    //! Grid rows 1..28: the daily columns from the crop on.
    static constexpr int kRows = results::daily::kCount - 1;
    //! The model's row of a daily column (the crop's row is 0).
    static constexpr size_t rowOf(int dailyColumn)
    {
        return static_cast<size_t>(dailyColumn - results::daily::kFirstValue);
    }

    using QAbstractTableModel::QAbstractTableModel;

    struct Cell
    {
        QString text;
        std::optional<QColor> colour; //!< highlight text colour
    };
    struct Day
    {
        QString date;
        std::array<Cell, kRows> cells;
    };

    void appendDay(Day day);
    //! Row titles of grid rows 1..28.
    void setTitles(const QStringList& titles);
    int days() const { return static_cast<int>(m_days.size()); }
    const Day& day(int index) const { return m_days.at(static_cast<size_t>(index)); }

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : kRows; }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(m_days.size());
    }
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::vector<Day> m_days;
    QStringList m_titles;
};

} // namespace fluvo::run
