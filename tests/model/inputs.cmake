# Scenario input classes, crop calendar, climate series (fluvo_model) and their files
# (fluvo_model_io).
fluvo_add_test(fluvo_model_inputs_test
    SOURCES CropCalendarTest.cpp RecordsTest.cpp CropTest.cpp CropsTest.cpp IrrigationPlanTest.cpp
            ClimateTest.cpp AzmetClimate.h
    LIBS fluvo_model)
fluvo_add_test(fluvo_model_io_test
    SOURCES ClimateFileTest.cpp RunSettingsPackingTest.cpp
    LIBS fluvo_model_io)
