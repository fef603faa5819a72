#pragma once
// The crop development plot (`PlotCropDevelopment`, window `frmCrop2Plots`): root depth and crop
// cover of one crop type, day by day from planting (day 0) to harvest.
//
// Root depth follows a half cosine wave from the planting depth P on day 0 to the maximum depth M
// on day R, and stays at M after it. Cover is 0 up to emergence E, rises to 20 % on day C20 and
// to the maximum X on the full-cover day F, holds X to maturity T and falls to 0 at harvest H:
//
//   P = 10 cm, M = 120 cm, R = 40, E = 5, C20 = 20, F = 50, T = 90, H = 120, X = 80 %:
//   cover on day 6 = 20 x 1 / 15 = 1.333; day 21 = 20 + 60 x 1 / 30 = 22; day 91 = 80 x 29 / 30
//   root depth on day 20 = -(65 + (-55) x cos(pi / 2)) / 100 = -0.65 m
//
// Cover always lies within 0..X. A maximum cover below 20 % rises in a straight line to X between
// C20 and F (nothing before C20); a full-cover day equal to the 20 % day is a step.

#include "views/plots/PlotWindows.h"

#include <vector>

namespace fluvo::editors {

//! The nine numbers of a plot, as the callers hand them over.
struct CropDevelopmentInput
{
    int P = 0;   //!< planting depth [cm]
    int M = 0;   //!< maximum root depth [cm]
    int R = 0;   //!< day the roots reach M [days after planting]
    int E = 0;   //!< emergence [days after planting]
    int C20 = 0; //!< day of 20 % cover
    int F = 0;   //!< day of full cover
    int T = 0;   //!< maturity
    int H = 0;   //!< harvest
    int X = 0;   //!< maximum cover [%]
};

//! The two day tables of a plot, days 0 to H.
struct CropDevelopmentTables
{
    std::vector<double> rootDepth; //!< [m], negative downwards
    std::vector<double> cover;     //!< [%]
    //! Spacing of the category labels and tick marks [days]: (H + 1) / 5 + 1 in whole numbers.
    int labelSpacing = 1;
};

CropDevelopmentTables cropDevelopmentTables(const CropDevelopmentInput& in);

//! The crop plots window filled with the crop cover chart above, the root depth chart below.
class CropDevelopmentWindow : public views::Crop2PlotsWindow
{
    Q_OBJECT
public:
    explicit CropDevelopmentWindow(const CropDevelopmentInput& in, QWidget* parent = nullptr);
};

//! Builds the plot and shows it modally; returns when the user closes it.
void PlotCropDevelopment(QWidget* parent, const CropDevelopmentInput& in);

} // namespace fluvo::editors
