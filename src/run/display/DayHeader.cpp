/*
 * A horizontal header whose day sections all share one fixed width. The size reported for any
 * section is measured once from a sample date in the bold header font and cached. A font or style
 * change clears the cache so that the next request measures again.
 */
#include "run/display/DayHeader.h"

#include <QEvent>
#include <QStyleOptionHeader>

namespace fluvo::run {

DayHeader::DayHeader(int sectionWidth, QWidget* parent) : QHeaderView(Qt::Horizontal, parent)
{
    // As a table view makes its own headers.
    setSectionsClickable(true);
    setHighlightSections(true);
    setDefaultSectionSize(sectionWidth);
    setSectionResizeMode(QHeaderView::Fixed);
}

QString DayHeader::sampleDate()
{
    return QStringLiteral("00/May/0000");
}

QSize DayHeader::sectionSizeFromContents(int) const
{
    // Cached in a mutable member because the override is const. An invalid size means that no
    // measurement has been made for the present font and style.
    if (!m_sectionSize.isValid()) {
        ensurePolished();
        QStyleOptionHeader option;
        initStyleOption(&option);
        QFont bold = font();
        bold.setBold(true); // as a header measures its sections
        option.fontMetrics = QFontMetrics(bold);
        option.text = sampleDate();
        m_sectionSize = style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), this);
    }
    return m_sectionSize;
}

void DayHeader::changeEvent(QEvent* event)
{
    // Cleared before the base class handles the change, so any relayout it starts measures with
    // the new font.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        m_sectionSize = QSize();
    QHeaderView::changeEvent(event);
}

} // namespace fluvo::run
