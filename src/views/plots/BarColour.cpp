/*
 * Fills each bar and its outline with one colour.
 */
#include "views/plots/BarColour.h"

#include <QBarSet>
#include <QColor>

namespace fluvo::views {

void paintBars(QBarSet* set, const QColor& colour)
{
    set->setColor(colour);
    set->setBorderColor(colour);
}

} // namespace fluvo::views
