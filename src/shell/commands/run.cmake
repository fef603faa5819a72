# The Run command: checks, the run's result set, the run display, the engine and the results file.
target_sources(fluvo_shell PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/run/RunCommand.cpp
    ${CMAKE_CURRENT_LIST_DIR}/run/RunCommand.h)
