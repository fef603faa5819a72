# fluvo_shell: the main window with its menus, toolbar, status bar and input-status grid, help,
# splash and about, operation modes and password; start-up. Executable fluvo.
add_library(fluvo_shell STATIC
    AboutWindow.cpp AboutWindow.h
    Help.cpp Help.h
    InputStatus.cpp InputStatus.h
    InputStatusGrid.cpp InputStatusGrid.h
    MainWindow.cpp MainWindow.h
    OperationMode.cpp OperationMode.h
    ShellStrings.cpp ShellStrings.h
    Startup.cpp Startup.h
    StartupDatabase.cpp
    ToolbarIcons.cpp ToolbarIcons.h
    commands/Commands.h
    commands/RunCommands.cpp
    commands/RunSettingsCommands.cpp
    commands/ScenarioCommands.cpp
    commands/SelectionCommands.cpp
    commands/ResultsCommands.cpp
    commands/ChartCommands.cpp
    commands/ClimateCommands.cpp
    commands/CdCommands.cpp)
include(commands/run.cmake OPTIONAL) # further sources of the Run command

# Windows of the other parts, each in its own library (optional while they are being built).
foreach(part fluvo_run_settings fluvo_run_display fluvo_selection fluvo_views_tables fluvo_views_charts
             fluvo_climateimport fluvo_cd_ui)
    if(TARGET ${part})
        target_link_libraries(fluvo_shell PUBLIC ${part})
    endif()
endforeach()
target_include_directories(fluvo_shell PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/../)
target_link_libraries(fluvo_shell PUBLIC
    fluvo_session fluvo_model fluvo_results fluvo_scenariodb_ui fluvo_localise fluvo_platform_ui Qt6::Widgets)
if(NOT PROJECT_VERSION_PATCH)
    set(FLUVO_SHELL_PATCH 0)
else()
    set(FLUVO_SHELL_PATCH ${PROJECT_VERSION_PATCH})
endif()
target_compile_definitions(fluvo_shell PRIVATE
    FLUVO_VERSION_MAJOR=${PROJECT_VERSION_MAJOR}
    FLUVO_VERSION_MINOR=${PROJECT_VERSION_MINOR}
    FLUVO_VERSION_PATCH=${FLUVO_SHELL_PATCH})

add_executable(fluvo main.cpp)
target_link_libraries(fluvo PRIVATE fluvo_shell)
if(TARGET fluvo_databases)
    add_dependencies(fluvo fluvo_databases)
endif()

# A climate text file to try Climate > Import on, with its source and licence, beside the program.
set(FLUVO_CLIMATE_SAMPLES samples/Maricopa_2010-2014.csv samples/Maricopa_2010-2014.md)
foreach(sample ${FLUVO_CLIMATE_SAMPLES})
    get_filename_component(name ${sample} NAME)
    configure_file(${sample} ${CMAKE_BINARY_DIR}/bin/${name} COPYONLY)
endforeach()
