# Results store: saving and loading a 30-year result set (and, when the engine is there, a
# headless run handed to a result set and saved).
target_sources(fluvo_bench PRIVATE ${CMAKE_CURRENT_LIST_DIR}/bench_results.cpp)
target_include_directories(fluvo_bench PRIVATE ${PROJECT_SOURCE_DIR}/tests/results ${PROJECT_SOURCE_DIR}/tests/model)
target_link_libraries(fluvo_bench PRIVATE fluvo_results)
