# Tests of the Run command, the run display and its pacing, and the soil profile drawing.
fluvo_add_qt_test(fluvo_run_display_tests
    SOURCES display/ProfileLayoutTest.cpp display/RunCommandTest.cpp display/RunFixture.h
    LIBS fluvo_shell fluvo_run_display Qt6::Test)
target_include_directories(fluvo_run_display_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests)
