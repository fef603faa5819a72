# Tests of the run settings window and the initial profile editor.
fluvo_add_qt_test(run_settings_tests
    SOURCES settings/Fixture.h settings/ProfileLayersTest.cpp settings/ProfileEditorTest.cpp
            settings/RunSettingsWindowTest.cpp settings/RunSettingsCommandTest.cpp
    LIBS fluvo_run_settings fluvo_shell Qt6::Test)
