# Climate file read and write of a 30-year series.
target_sources(fluvo_bench PRIVATE ${CMAKE_CURRENT_LIST_DIR}/bench_climate.cpp)
target_link_libraries(fluvo_bench PRIVATE fluvo_model_io)
