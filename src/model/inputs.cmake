# Scenario input classes, the crop calendar and the run settings record (C++ standard only).
target_sources(fluvo_model PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/Climate.cpp ${CMAKE_CURRENT_LIST_DIR}/Climate.h
    ${CMAKE_CURRENT_LIST_DIR}/Crop.cpp ${CMAKE_CURRENT_LIST_DIR}/Crop.h
    ${CMAKE_CURRENT_LIST_DIR}/CropCalendar.cpp ${CMAKE_CURRENT_LIST_DIR}/CropCalendar.h
    ${CMAKE_CURRENT_LIST_DIR}/Crops.cpp ${CMAKE_CURRENT_LIST_DIR}/Crops.h
    ${CMAKE_CURRENT_LIST_DIR}/Drainage.cpp ${CMAKE_CURRENT_LIST_DIR}/Drainage.h
    ${CMAKE_CURRENT_LIST_DIR}/FieldConversion.h
    ${CMAKE_CURRENT_LIST_DIR}/IrrigationPlan.cpp ${CMAKE_CURRENT_LIST_DIR}/IrrigationPlan.h
    ${CMAKE_CURRENT_LIST_DIR}/RunSettingsRecord.h
    ${CMAKE_CURRENT_LIST_DIR}/Soil.cpp ${CMAKE_CURRENT_LIST_DIR}/Soil.h)
