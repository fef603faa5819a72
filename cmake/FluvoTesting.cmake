# fluvo_add_test(<name> SOURCES ... LIBS ...)
#   A GoogleTest executable with gtest_main; every test case becomes a ctest entry.
# fluvo_add_qt_test(<name> [SMALL_SCREEN | SCREENS <file>] SOURCES ... LIBS ...)
#   The same, with a main that creates a QApplication (for tests that build widgets);
#   SMALL_SCREEN runs it on a 1024 x 768 offscreen screen, for tests that windows fit one;
#   SCREENS on the offscreen screens of tests/data/screens/<file>.
function(fluvo_add_test name)
    cmake_parse_arguments(ARG "QT;SMALL_SCREEN" "SCREENS" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    if(ARG_QT)
        target_link_libraries(${name} PRIVATE fluvo_test_qtmain GTest::gtest GTest::gmock ${ARG_LIBS})
    else()
        target_link_libraries(${name} PRIVATE GTest::gtest_main GTest::gmock ${ARG_LIBS})
    endif()
    target_compile_definitions(${name} PRIVATE FLUVO_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data")
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    set(platform "offscreen")
    if(ARG_SMALL_SCREEN)
        set(ARG_SCREENS "1024x768.json")
    endif()
    if(ARG_SCREENS)
        set(platform "offscreen:configfile=${PROJECT_SOURCE_DIR}/tests/data/screens/${ARG_SCREENS}")
    endif()
    gtest_discover_tests(${name}
        DISCOVERY_MODE PRE_TEST
        PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=${platform}" TIMEOUT 300)
endfunction()

function(fluvo_add_qt_test name)
    fluvo_add_test(${name} QT ${ARGN})
endfunction()
