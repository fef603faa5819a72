# The daily water and salt balance engine (WaterBalance).
set(FLUVO_ENGINE_SOURCES
    engine/EngineInputs.h
    engine/RunInterfaces.h
    engine/Processes.h
    engine/Processes.cpp
    engine/WaterBalance.h
    engine/WaterBalance.cpp
    engine/CropState.cpp
    engine/Irrigation.cpp
    engine/SurfaceWater.cpp
    engine/Evapotranspiration.cpp
    engine/Unsaturated.cpp
    engine/Saturated.cpp
    engine/Balance.cpp
    engine/ScenarioAdapter.h
    engine/ScenarioAdapter.cpp
)
target_sources(fluvo_model PRIVATE ${FLUVO_ENGINE_SOURCES})
# The engine's numbers depend on every float operation being rounded as written.
list(TRANSFORM FLUVO_ENGINE_SOURCES PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
set_source_files_properties(${FLUVO_ENGINE_SOURCES} PROPERTIES COMPILE_OPTIONS "-ffp-contract=off")
