# Helpers shared by every folder of the tree.

# Adds each listed folder that exists and that LOFTWISE_COMPONENTS selects.
function(loftwise_add_components)
    foreach(dir IN LISTS ARGN)
        if(NOT EXISTS "${CMAKE_SOURCE_DIR}/${dir}/CMakeLists.txt")
            continue()
        endif()
        if(LOFTWISE_COMPONENTS AND NOT dir IN_LIST LOFTWISE_COMPONENTS)
            continue()
        endif()
        add_subdirectory("${dir}")
    endforeach()
endfunction()

# loftwise_test_own_home(TEST): the test runs with a home of its own, so that running the tests
# never touches the user's: HOME and the XDG folders point into the build tree's
# test-data/homes/TEST (the settings file, the file association, browser profiles and caches go
# there), and the user's session bus (a keyring, a desktop) is out of reach: its address is
# unset and the runtime folder, where a bus would otherwise be looked for, is the test's own.
# Every test is given one (the test of the test homes checks it); the test programs make the
# folders at start-up (tests/support), scripts make those they need.
function(loftwise_test_own_home test)
    set(home "${CMAKE_BINARY_DIR}/test-data/homes/${test}")
    set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT
        "HOME=${home}"
        "XDG_CONFIG_HOME=${home}/.config"
        "XDG_DATA_HOME=${home}/.local/share"
        "XDG_CACHE_HOME=${home}/.cache"
        "XDG_STATE_HOME=${home}/.local/state"
        "XDG_RUNTIME_DIR=${home}/runtime")
    set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT_MODIFICATION
        "DBUS_SESSION_BUS_ADDRESS=unset:")
endfunction()

# loftwise_add_test(NAME SOURCES ... [LIBS ...] [WIDGETS] [QT] [OPENGL] [OWN_MAIN] [LABELS ...])
#
# Builds a GoogleTest executable and registers it with CTest.
#   QT       main() creates a QCoreApplication before the tests run.
#   WIDGETS  main() creates a QApplication; runs under QT_QPA_PLATFORM=offscreen.
#   OPENGL   main() creates a QApplication; runs under xvfb-run with Mesa (skipped without it).
#   OWN_MAIN the sources bring their own main() (for a test that needs its own application class).
# Without one of these the test links gtest's own main. Every test may use the helpers of
# tests/support. Tests never see the user's data folder: LOFTWISE_DATA_DIR points into the build
# tree, or, for a test started by hand, to a folder of its own under the temporary folder. Nor
# the user's home: CTest gives each test its own (loftwise_test_own_home).
function(loftwise_add_test name)
    if(NOT LOFTWISE_BUILD_TESTS)
        return()
    endif()
    cmake_parse_arguments(ARG "WIDGETS;QT;OPENGL;OWN_MAIN" "" "SOURCES;LIBS;LABELS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tests"
                                             LOFTWISE_GOOGLETEST ON)
    loftwise_test_compile_options(${name})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} loftwise_test_support
                          loftwise_test_own_data_folder GTest::gtest GTest::gmock)
    target_compile_definitions(${name} PRIVATE
        LOFTWISE_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data"
        LOFTWISE_PROGRAM_DIR="${LOFTWISE_PROGRAM_DIR}"
        LOFTWISE_SOURCE_DIR="${CMAKE_SOURCE_DIR}")

    set(command $<TARGET_FILE:${name}>)
    set(env "LOFTWISE_DATA_DIR=${CMAKE_BINARY_DIR}/test-data/${name}" ${LOFTWISE_SANITIZER_TEST_ENV})
    if(ARG_OWN_MAIN)
        # nothing to add
    elseif(ARG_WIDGETS OR ARG_OPENGL)
        target_link_libraries(${name} PRIVATE loftwise_test_main_widgets)
    elseif(ARG_QT)
        target_link_libraries(${name} PRIVATE loftwise_test_main_core)
    else()
        target_link_libraries(${name} PRIVATE GTest::gtest_main)
    endif()
    if(ARG_WIDGETS)
        list(APPEND env "QT_QPA_PLATFORM=offscreen")
    endif()
    if(ARG_OPENGL)
        find_program(XVFB_RUN xvfb-run)
        if(NOT XVFB_RUN)
            message(STATUS "xvfb-run not found: ${name} is not registered")
            return()
        endif()
        set(command ${XVFB_RUN} -a -s "-screen 0 1280x1024x24" ${command})
        list(APPEND env "LIBGL_ALWAYS_SOFTWARE=1" ${LOFTWISE_SANITIZER_OPENGL_ENV})
    endif()

    add_test(NAME ${name} COMMAND ${command} WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}")
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}" TIMEOUT 600)
    if(ARG_WIDGETS)
        # Offscreen widgets need no X server. Given one, Qt's offscreen platform makes its OpenGL
        # contexts there, and Mesa's driver, unloaded at exit, leaves leaks of an unknown module.
        set_tests_properties(${name} PROPERTIES ENVIRONMENT_MODIFICATION "DISPLAY=unset:")
    endif()
    loftwise_test_own_home(${name})
    if(ARG_LABELS)
        set_tests_properties(${name} PROPERTIES LABELS "${ARG_LABELS}")
    endif()
endfunction()

# loftwise_add_fiu_test(NAME SOURCES ... [LIBS ...]): a test run under libfiu's POSIX wrappers
# (preloaded), whose failure points it enables to make the system calls it picks fail. Left out
# without libfiu.
function(loftwise_add_fiu_test name)
    if(NOT (FIU_LIBRARY AND FIU_INCLUDE_DIR AND FIU_POSIX_PRELOAD))
        return()
    endif()
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    loftwise_add_test(${name} SOURCES ${ARG_SOURCES} LIBS ${ARG_LIBS} ${FIU_LIBRARY})
    if(NOT TARGET ${name})
        return()
    endif()
    target_include_directories(${name} PRIVATE ${FIU_INCLUDE_DIR})
    # The wrappers replace malloc too: the sanitizer's run-time keeps its own by coming first.
    loftwise_preload_value(preload "${FIU_POSIX_PRELOAD}")
    set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT "LD_PRELOAD=${preload}")
endfunction()

# loftwise_add_benchmark(NAME SOURCES ... [LIBS ...]): a Google Benchmark program in
# build/bench, never registered as a test.
function(loftwise_add_benchmark name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    find_package(benchmark REQUIRED)
    add_executable(${name} ${ARG_SOURCES})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bench")
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark)
    target_compile_definitions(${name} PRIVATE LOFTWISE_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
    target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}/bench/common")
endfunction()

# Makes a test wait for the engine library, the generated databases and the translations of the
# program folder.
# The databases are made by a folder added later, so the dependency is added once every folder
# has been read.
function(loftwise_test_needs_program_folder test)
    # A deferred call reads its arguments when it runs: the name is put in as text now.
    cmake_language(EVAL CODE "cmake_language(DEFER DIRECTORY \"${CMAKE_SOURCE_DIR}\"
        CALL _loftwise_add_program_folder_dependency \"${test}\")")
endfunction()

function(_loftwise_add_program_folder_dependency test)
    if(TARGET ${test} AND TARGET databases)
        add_dependencies(${test} TVQEngine databases)
    endif()
    if(TARGET ${test} AND TARGET translations)
        add_dependencies(${test} translations)
    endif()
    if(TARGET ${test} AND TARGET package_templates)
        add_dependencies(${test} package_templates)
    endif()
endfunction()
