# Files of the model (Qt Core): the climate file and its CSV export, the packed run settings.
add_library(fluvo_model_io STATIC
    ${CMAKE_CURRENT_LIST_DIR}/io/ClimateFile.cpp ${CMAKE_CURRENT_LIST_DIR}/io/ClimateFile.h
    ${CMAKE_CURRENT_LIST_DIR}/io/RunSettingsPacking.cpp ${CMAKE_CURRENT_LIST_DIR}/io/RunSettingsPacking.h)
target_include_directories(fluvo_model_io PUBLIC ${CMAKE_CURRENT_LIST_DIR}/..)
target_link_libraries(fluvo_model_io PUBLIC fluvo_model fluvo_platform_core Qt6::Core)
