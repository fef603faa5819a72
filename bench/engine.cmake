# The water balance engine over 30 years.
target_sources(fluvo_bench PRIVATE ${CMAKE_CURRENT_LIST_DIR}/bench_engine.cpp)
target_include_directories(fluvo_bench PRIVATE ${PROJECT_SOURCE_DIR}/tests/model)
target_link_libraries(fluvo_bench PRIVATE fluvo_model GTest::gtest)
