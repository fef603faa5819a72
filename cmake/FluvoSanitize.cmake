# The sanitizer build (FLUVO_SANITIZE=ON, clang only): every library, program and test built with
# AddressSanitizer and UndefinedBehaviorSanitizer (float-to-integer overflow included, every report
# fatal), and with libFuzzer's coverage so that the fuzz targets of tests/fuzz link against the
# same libraries (fluvo_add_fuzz_target, cmake/FluvoTesting.cmake). tools/sanitize.sh and
# tools/fuzz.sh configure and use it; ./test.sh never does.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "FLUVO_SANITIZE needs clang (libFuzzer): configure with CMAKE_CXX_COMPILER=clang++")
endif()

set(FLUVO_SANITIZER_FLAGS
    -fsanitize=address,undefined,float-cast-overflow
    -fno-sanitize-recover=all
    -fno-omit-frame-pointer)
add_compile_options(${FLUVO_SANITIZER_FLAGS} -fsanitize=fuzzer-no-link)
add_link_options(${FLUVO_SANITIZER_FLAGS} -fuse-ld=lld)
