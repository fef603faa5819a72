# The daily water and salt balance engine: process cases, whole runs, golden outputs.
fluvo_add_test(fluvo_engine_test
    SOURCES engine/EngineFixture.h engine/WholeRunTest.cpp engine/RunFrameTest.cpp engine/IrrigationTest.cpp engine/ControlledDrainageTest.cpp engine/ProcessTest.cpp engine/GoldenTest.cpp engine/ScenarioAdapterTest.cpp engine/RandomScenarioTest.cpp engine/CalendarCrossCheckTest.cpp
    LIBS fluvo_model)
