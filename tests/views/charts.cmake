# Tests of the chart and summary windows (fluvo_views_charts).
fluvo_add_qt_test(fluvo_views_charts_tests
    SOURCES charts/ChartWindowTest.cpp charts/PlotSelectionTest.cpp charts/SummaryWindowsTest.cpp
            charts/ChartsFixture.h
    LIBS fluvo_views_charts Qt6::Test)
target_include_directories(fluvo_views_charts_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests/results)
