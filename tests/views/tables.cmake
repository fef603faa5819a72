# Tests of the Results commands, the results list, the daily results table and its date window,
# and the table display settings.
fluvo_add_qt_test(fluvo_views_tables_tests
    SOURCES tables/TablesFixture.h tables/ResultsCommandsTest.cpp tables/ResultsTableTest.cpp
    LIBS fluvo_shell fluvo_views_tables fluvo_views_charts Qt6::Test)
target_include_directories(fluvo_views_tables_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests/results)
