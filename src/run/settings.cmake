# fluvo_run_settings: the run settings window and the initial moisture and salinity profile editor.
add_library(fluvo_run_settings STATIC
    settings/ProfileEditor.cpp settings/ProfileEditor.h
    settings/ProfileLayers.cpp settings/ProfileLayers.h
    settings/RunSettingsWindow.cpp settings/RunSettingsWindow.h)
target_include_directories(fluvo_run_settings PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/..)
target_link_libraries(fluvo_run_settings PUBLIC
    fluvo_session fluvo_model fluvo_localise fluvo_platform_ui Qt6::Widgets)
set_target_properties(fluvo_run_settings PROPERTIES AUTOMOC ON)
