# Tests of the main window, its input-status grid, start-up, operation modes and password.
fluvo_add_qt_test(shell_tests
    SOURCES InputStatusTest.cpp OperationModeTest.cpp ShellFixture.h StartupTest.cpp
    LIBS fluvo_shell Qt6::Test)
# Start-up is also tried on the shipped database, built beside the programs.
target_compile_definitions(shell_tests PRIVATE FLUVO_BIN_DIR="${CMAKE_BINARY_DIR}/bin")
if(TARGET fluvo_databases)
    add_dependencies(shell_tests fluvo_databases)
endif()
