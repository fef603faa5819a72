# fluvo_views_tables: the results list, the daily results table with its date window, and the
# results table display settings.
add_library(fluvo_views_tables STATIC
    tables/ResultsViews.cpp tables/ResultsViews.h
    tables/ProgressStatus.cpp tables/ProgressStatus.h
    tables/ResultsTableWindow.cpp tables/ResultsTableWindow.h
    tables/TableDatesWindow.cpp tables/TableDatesWindow.h
    tables/ResultsListWindow.cpp tables/ResultsListWindow.h
    tables/DisplaySettingsWindow.cpp tables/DisplaySettingsWindow.h)
target_include_directories(fluvo_views_tables PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/..)
target_link_libraries(fluvo_views_tables PUBLIC
    fluvo_session fluvo_results fluvo_localise fluvo_platform_ui Qt6::Widgets)
