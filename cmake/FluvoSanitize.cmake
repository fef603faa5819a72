# The sanitizer build (FLUVO_SANITIZE=ON, clang only): every library, program and test built with
# AddressSanitizer and UndefinedBehaviorSanitizer (float-to-integer overflow included, every report
# fatal), and with libFuzzer's coverage so that the fuzz targets of tests/fuzz link against the
# same libraries. tools/sanitize.sh and tools/fuzz.sh configure and use it; ./test.sh never does.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "FLUVO_SANITIZE needs clang (libFuzzer): configure with CMAKE_CXX_COMPILER=clang++")
endif()

set(FLUVO_SANITIZER_FLAGS
    -fsanitize=address,undefined,float-cast-overflow
    -fno-sanitize-recover=all
    -fno-omit-frame-pointer)
add_compile_options(${FLUVO_SANITIZER_FLAGS} -fsanitize=fuzzer-no-link)
add_link_options(${FLUVO_SANITIZER_FLAGS} -fuse-ld=lld)

# fluvo_add_fuzz_target(<name> <source> <libraries>...)
#   A libFuzzer target in bin/fuzz/; its seed corpus is tests/fuzz/corpus/<name>/ and the tokens of
#   its format, when it has them, tests/fuzz/dict/<name>.dict. tools/fuzz.sh runs every target
#   listed here, and ctest runs each once over its seeds (reading the dictionary, so that a
#   dictionary libFuzzer cannot parse fails there).
function(fluvo_add_fuzz_target name source)
    add_executable(${name} ${source})
    target_link_libraries(${name} PRIVATE ${ARGN})
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin/fuzz)
    set(corpus ${PROJECT_SOURCE_DIR}/tests/fuzz/corpus/${name})
    set(dict ${PROJECT_SOURCE_DIR}/tests/fuzz/dict/${name}.dict)
    set(options -runs=0)
    if(EXISTS ${dict})
        list(APPEND options -dict=${dict})
    endif()
    add_test(NAME ${name}.seeds COMMAND ${name} ${options} ${corpus})
    set_tests_properties(${name}.seeds PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 300)
    set_property(GLOBAL APPEND PROPERTY FLUVO_FUZZ_TARGETS ${name})
endfunction()
