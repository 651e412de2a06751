# loftwise_add_fuzz_target(NAME SOURCES ... [LIBS ...] CORPUS folder)
#
# A fuzz target: SOURCES define LLVMFuzzerTestOneInput, which takes any bytes and must end with
# a result or a clear error, never a crash, a hang or an unbounded allocation. CORPUS is its
# committed seed folder (a handful of small valid and nearly valid inputs).
#   LOFTWISE_FUZZ=ON (clang)  build/fuzz/NAME links libFuzzer; fuzz it with, for example,
#                             build/fuzz/NAME -max_total_time=60 <scratch folder> <CORPUS>
#   otherwise                 build/fuzz/NAME links a replay driver that runs the target over
#                             every file of the folders it is given.
# In both, CTest test NAME runs the seed corpus through the target once, so targets never rot.
# The target fuzz_all builds every fuzz target.
if(NOT TARGET fuzz_all)
    add_custom_target(fuzz_all)
endif()

function(loftwise_add_fuzz_target name)
    if(NOT LOFTWISE_FUZZ AND NOT LOFTWISE_BUILD_TESTS)
        return()
    endif()
    cmake_parse_arguments(ARG "" "CORPUS" "SOURCES;LIBS" ${ARGN})
    if(NOT ARG_CORPUS)
        message(FATAL_ERROR "loftwise_add_fuzz_target(${name}): CORPUS is required")
    endif()
    get_filename_component(corpus "${ARG_CORPUS}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    if(NOT IS_DIRECTORY "${corpus}")
        message(FATAL_ERROR "loftwise_add_fuzz_target(${name}): no corpus folder ${corpus}")
    endif()

    add_executable(${name} ${ARG_SOURCES})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/fuzz")
    loftwise_test_compile_options(${name})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS})
    add_dependencies(fuzz_all ${name})
    if(LOFTWISE_FUZZ)
        # Exported, libFuzzer's coverage callbacks also serve the libraries loaded at run time.
        set_target_properties(${name} PROPERTIES ENABLE_EXPORTS ON)
        target_link_options(${name} PRIVATE -fsanitize=fuzzer)
        set(replay -runs=0 "${corpus}")
    else()
        target_link_libraries(${name} PRIVATE loftwise_fuzz_replay)
        set(replay "${corpus}")
    endif()

    if(LOFTWISE_BUILD_TESTS)
        add_test(NAME ${name} COMMAND ${name} ${replay})
        set_tests_properties(${name} PROPERTIES LABELS fuzz TIMEOUT 300
            ENVIRONMENT "${LOFTWISE_SANITIZER_TEST_ENV}")
        loftwise_test_own_home(${name})
    endif()
endfunction()
