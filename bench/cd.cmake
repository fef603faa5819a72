# Controlled drainage: the grid window over 30 years and its results table filled, saved and loaded.
target_sources(fluvo_bench PRIVATE ${CMAKE_CURRENT_LIST_DIR}/bench_cd.cpp)
target_link_libraries(fluvo_bench PRIVATE fluvo_cd_ui)
