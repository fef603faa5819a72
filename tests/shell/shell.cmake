# Tests of the main window, its input-status grid, start-up, operation modes and password.
fluvo_add_qt_test(shell_tests
    SOURCES DriveTypeTest.cpp InputStatusTest.cpp OperationModeTest.cpp ShellFixture.h StartupTest.cpp
    LIBS fluvo_shell Qt6::Test)
