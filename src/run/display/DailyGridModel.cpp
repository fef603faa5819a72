/*
 * A Qt table model that shows the simulated days as columns and the daily items as rows. appendDay
 * adds one column at the end with the insert notifications, so attached views grow by one column
 * per day. setTitles fills the vertical header. data serves each cell's text, its optional
 * highlight colour and right alignment; the horizontal header serves each day's date.
 */
#include "run/display/DailyGridModel.h"

namespace fluvo::run {

void DailyGridModel::appendDay(Day day)
{
    // The new column's index is the present day count, so days stay in the order in which they are
    // appended.
    const int column = static_cast<int>(m_days.size());
    // The begin/end pair must bracket the push_back, or attached views miss the new column.
    beginInsertColumns({}, column, column);
    m_days.push_back(std::move(day));
    endInsertColumns();
}

void DailyGridModel::setTitles(const QStringList& titles)
{
    m_titles = titles;
    // Signals all kRows rows, whatever the length of the title list.
    emit headerDataChanged(Qt::Vertical, 0, kRows - 1);
}

QVariant DailyGridModel::data(const QModelIndex& index, int role) const
{
    // Guards keep the vector lookup within the appended days and the kRows cells.
    if (!index.isValid() || index.column() >= columnCount() || index.row() >= kRows)
        return {};
    const Cell& cell = m_days[static_cast<size_t>(index.column())].cells[static_cast<size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        return cell.text;
    case Qt::ForegroundRole:
        return cell.colour ? QVariant(*cell.colour) : QVariant();
    case Qt::TextAlignmentRole:
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant DailyGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return section >= 0 && section < columnCount() ? m_days[static_cast<size_t>(section)].date
                                                       : QVariant();
    // Rows without a title get an empty header.
    return section >= 0 && section < m_titles.size() ? m_titles.at(section) : QVariant();
}

} // namespace fluvo::run
