#pragma once
// Bars drawn in one colour, their outline included.

class QBarSet;
class QColor;

namespace fluvo::views {

//! Gives the bars of `set` the colour `colour`, their outline too. A bar narrower than a pixel
//! shows as its outline alone: in the chart theme's white outline, years of daily bars left the
//! plot blank.
void paintBars(QBarSet* set, const QColor& colour);

} // namespace fluvo::views
