# fluvo_run_display: the run display window that shows and paces a watched run, with its soil
# profile drawing.
add_library(fluvo_run_display STATIC
    display/ProfileLayout.cpp display/ProfileLayout.h
    display/SoilProfileView.cpp display/SoilProfileView.h
    display/DailyGridModel.cpp display/DailyGridModel.h
    display/RunDisplay.cpp display/RunDisplay.h)
target_include_directories(fluvo_run_display PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/..)
target_link_libraries(fluvo_run_display PUBLIC
    fluvo_editors fluvo_irrigation fluvo_session fluvo_results fluvo_model fluvo_localise fluvo_platform_ui
    Qt6::Widgets)
