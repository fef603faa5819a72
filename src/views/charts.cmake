# fluvo_views_charts: the chart window, the plot selection and date windows, and the summary
# windows over loaded result sets.
add_library(fluvo_views_charts STATIC
    charts/ChartWindow.cpp charts/ChartWindow.h
    charts/PlotSelectionWindow.cpp charts/PlotSelectionWindow.h
    charts/SummaryWindows.cpp charts/SummaryWindows.h
    charts/ChartViews.cpp charts/ChartViews.h
    charts/SmallChartWindows.cpp charts/SmallChartWindows.h
    charts/Help.cpp charts/Help.h)
target_include_directories(fluvo_views_charts PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/..)
target_link_libraries(fluvo_views_charts PUBLIC fluvo_session fluvo_results fluvo_localise fluvo_platform_ui
    Qt6::Widgets Qt6::Charts Qt6::PrintSupport)
set_target_properties(fluvo_views_charts PROPERTIES AUTOMOC ON)
