#pragma once
// The plot of a plan's proposed cumulative irrigation (`frmInputPlot` captioned "Proposed
// Irrigation Schedule"): the pre-irrigation and the schedule grid's events summed day by day
// from 32 days before planting to the end of the season (PlanRecord.h: cumulativeIrrigation).
// Season day d is drawn at x = d + 1, after the last point before planting at x = 0.

#include "irrigation/PlanRecord.h"
#include "views/plots/PlotWindows.h"

namespace fluvo::irrigation {

//! The input plot window filled with the proposed cumulative irrigation.
class CumulativePlotWindow : public views::InputPlotWindow
{
    Q_OBJECT
public:
    CumulativePlotWindow(const std::vector<CumulativePoint>& points, QWidget* parent = nullptr);
};

} // namespace fluvo::irrigation
