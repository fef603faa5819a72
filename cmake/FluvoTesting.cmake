# fluvo_add_test(<name> SOURCES ... LIBS ...)
#   A GoogleTest executable with gtest_main; every test case becomes a ctest entry.
# fluvo_add_qt_test(<name> [SMALL_SCREEN | SCREENS <file>] SOURCES ... LIBS ...)
#   The same, with a main that creates a QApplication (for tests that build widgets);
#   SMALL_SCREEN runs it on a 1024 x 768 offscreen screen, for tests that windows fit one;
#   SCREENS on the offscreen screens of tests/data/screens/<file>.
# fluvo_add_fuzz_target(<name> <source> [REPLAY] <libraries>... [DEFINITIONS <definition>...])
#   A fuzz target of tests/fuzz, with the compile definitions its source needs; its seed corpus is
#   tests/fuzz/corpus/<name>/ and the tokens of its format, when it has them,
#   tests/fuzz/dict/<name>.dict. The test <name>.seeds runs it once over its seeds. In the
#   sanitizer build (FLUVO_SANITIZE) every target is a libFuzzer program in bin/fuzz/, which
#   tools/fuzz.sh runs; its seed run reads the dictionary, so that a dictionary libFuzzer cannot
#   parse fails there. In the ordinary build a REPLAY target is the same source linked with the
#   replay main (fluvo_fuzz_replay, tests/fuzz/FuzzReplay.cpp), so that ./test.sh runs its seeds
#   too; the others are built in the sanitizer build only.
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

function(fluvo_add_fuzz_target name source)
    cmake_parse_arguments(ARG "REPLAY" "" "DEFINITIONS" ${ARGN})
    set(corpus ${PROJECT_SOURCE_DIR}/tests/fuzz/corpus/${name})
    if(FLUVO_SANITIZE)
        add_executable(${name} ${source})
        target_link_libraries(${name} PRIVATE ${ARG_UNPARSED_ARGUMENTS})
        target_link_options(${name} PRIVATE -fsanitize=fuzzer)
        set(dict ${PROJECT_SOURCE_DIR}/tests/fuzz/dict/${name}.dict)
        set(options -runs=0)
        if(EXISTS ${dict})
            list(APPEND options -dict=${dict})
        endif()
        set(command ${name} ${options} ${corpus})
        set_property(GLOBAL APPEND PROPERTY FLUVO_FUZZ_TARGETS ${name})
    elseif(ARG_REPLAY)
        add_executable(${name} ${source})
        target_link_libraries(${name} PRIVATE fluvo_fuzz_replay ${ARG_UNPARSED_ARGUMENTS})
        set(command ${name} ${corpus})
    else()
        return()
    endif()
    target_compile_definitions(${name} PRIVATE ${ARG_DEFINITIONS})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin/fuzz)
    add_test(NAME ${name}.seeds COMMAND ${command})
    set_tests_properties(${name}.seeds PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 300)
endfunction()
