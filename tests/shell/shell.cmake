# Tests of the main window, its input-status grid, start-up, operation modes and password.
fluvo_add_qt_test(shell_tests
    SOURCES InputStatusTest.cpp OperationModeTest.cpp ShellFixture.h StartupTest.cpp
    LIBS fluvo_shell Qt6::Test)
# Start-up is also tried on the shipped database, built beside the programs.
target_compile_definitions(shell_tests PRIVATE FLUVO_BIN_DIR="${CMAKE_BINARY_DIR}/bin")
if(TARGET fluvo_databases)
    add_dependencies(shell_tests fluvo_databases)
endif()

# Every enabled command of the main window, the run display and the record selection, walked on
# the shipped database; the samples shipped beside the program.
fluvo_add_qt_test(shell_command_walk_tests
    SOURCES CommandWalkTest.cpp SamplesTest.cpp ShellFixture.h WindowWatch.h
    LIBS fluvo_shell Qt6::Test)
target_compile_definitions(shell_command_walk_tests PRIVATE FLUVO_BIN_DIR="${CMAKE_BINARY_DIR}/bin")
target_include_directories(shell_command_walk_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests)
if(TARGET fluvo_databases)
    add_dependencies(shell_command_walk_tests fluvo_databases)
endif()
