# Instrumented builds that find memory, undefined-behaviour and threading faults. None is on by
# default, and CI builds none of them.
#   LOFTWISE_SANITIZE=address,undefined  the whole tree with ASan, UBSan (with the float-cast
#                                        check) and LeakSanitizer (g++ or clang)
#   LOFTWISE_SANITIZE=thread             the whole tree with ThreadSanitizer, for the thread tests
#   LOFTWISE_FUZZ=ON                     clang only: the fuzz targets link libFuzzer; every
#                                        library is built with coverage, ASan and UBSan
# Tests run with the sanitizers' options from LOFTWISE_SANITIZER_TEST_ENV: any report fails them,
# and leaks inside the system's own libraries are suppressed by tests/support/lsan.supp.
set(LOFTWISE_SANITIZE "" CACHE STRING
    "Sanitizers for the whole tree: address,undefined or thread; empty for none")
option(LOFTWISE_FUZZ "Build the fuzz targets with libFuzzer, ASan and UBSan (clang)" OFF)

set(LOFTWISE_SANITIZERS "${LOFTWISE_SANITIZE}")
if(LOFTWISE_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        message(FATAL_ERROR "LOFTWISE_FUZZ needs clang: configure with CC=clang CXX=clang++")
    endif()
    if(NOT LOFTWISE_SANITIZERS)
        set(LOFTWISE_SANITIZERS "address,undefined")
    endif()
endif()
if(LOFTWISE_SANITIZERS MATCHES "thread" AND LOFTWISE_SANITIZERS MATCHES "address|leak")
    message(FATAL_ERROR "ThreadSanitizer cannot be combined with ASan or LeakSanitizer")
endif()
if(LOFTWISE_FUZZ AND LOFTWISE_SANITIZERS MATCHES "thread")
    message(FATAL_ERROR "The fuzz targets are built with ASan, not ThreadSanitizer")
endif()

set(LOFTWISE_SANITIZER_TEST_ENV "")
set(LOFTWISE_SANITIZER_OPENGL_ENV "")
if(LOFTWISE_SANITIZERS)
    message(STATUS "Sanitizers: ${LOFTWISE_SANITIZERS}")
    # Every report is a failure: UBSan stops at its first finding instead of going on.
    add_compile_options(-fsanitize=${LOFTWISE_SANITIZERS} -fno-omit-frame-pointer
                        -fno-sanitize-recover=all)
    add_link_options(-fsanitize=${LOFTWISE_SANITIZERS})
    if(LOFTWISE_SANITIZERS MATCHES "undefined" AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        # GCC leaves the conversion of an out-of-range floating-point value to an integer out
        # of "undefined" (clang's includes it).
        add_compile_options(-fsanitize=float-cast-overflow)
    endif()
    if(LOFTWISE_FUZZ)
        add_compile_options(-fsanitize=fuzzer-no-link)
    endif()
    if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        # Libraries built with link-time optimisation hold LLVM bitcode, which only lld links.
        add_link_options(-fuse-ld=lld)
    endif()
    set(supp "${CMAKE_SOURCE_DIR}/tests/support")
    set(asan_options "detect_leaks=1:check_initialization_order=1:strict_init_order=1:detect_odr_violation=1")
    list(APPEND LOFTWISE_SANITIZER_TEST_ENV
        "ASAN_OPTIONS=${asan_options}"
        "LSAN_OPTIONS=suppressions=${supp}/lsan.supp:print_suppressions=0"
        "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1"
        "TSAN_OPTIONS=suppressions=${supp}/tsan.supp:second_deadlock_stack=1:halt_on_error=1")

    # g++ links the address and thread sanitizers' run-times as shared libraries, which must come
    # before any other library that replaces malloc: a test that preloads one preloads the
    # run-time first.
    set(LOFTWISE_SANITIZER_RUNTIME "")
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        set(runtime_name "")
        if(LOFTWISE_SANITIZERS MATCHES "address")
            set(runtime_name libasan.so)
        elseif(LOFTWISE_SANITIZERS MATCHES "thread")
            set(runtime_name libtsan.so)
        endif()
        if(runtime_name)
            execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${runtime_name}
                            OUTPUT_VARIABLE runtime OUTPUT_STRIP_TRAILING_WHITESPACE)
            if(IS_ABSOLUTE "${runtime}" AND EXISTS "${runtime}")
                set(LOFTWISE_SANITIZER_RUNTIME "${runtime}")
            endif()
        endif()
    endif()

    # Mesa's software driver is unloaded before LeakSanitizer looks, which turns what it still
    # holds into leaks of an unknown module. Preloaded, it stays mapped for the OpenGL tests.
    find_file(LOFTWISE_MESA_SWRAST swrast_dri.so
              PATHS "/usr/lib/${CMAKE_LIBRARY_ARCHITECTURE}/dri" NO_DEFAULT_PATH)
    if(LOFTWISE_SANITIZERS MATCHES "address" AND LOFTWISE_MESA_SWRAST)
        set(LOFTWISE_SANITIZER_OPENGL_ENV "LD_PRELOAD=${LOFTWISE_MESA_SWRAST}"
            "ASAN_OPTIONS=${asan_options}:verify_asan_link_order=0")
    endif()
endif()

# The LD_PRELOAD value that loads 'library' before the program, after the sanitizer's run-time
# where one must come first.
function(loftwise_preload_value out library)
    if(LOFTWISE_SANITIZER_RUNTIME)
        set(${out} "${LOFTWISE_SANITIZER_RUNTIME}:${library}" PARENT_SCOPE)
    else()
        set(${out} "${library}" PARENT_SCOPE)
    endif()
endfunction()

# Shared libraries that must resolve every symbol at link time. Under clang the sanitizers',
# and libFuzzer's coverage, symbols come from the program that loads the library, so the check
# holds only in builds without them.
function(loftwise_link_no_undefined target)
    if(NOT (LOFTWISE_SANITIZERS AND CMAKE_CXX_COMPILER_ID MATCHES "Clang"))
        target_link_options(${target} PRIVATE -Wl,--no-undefined)
    endif()
endfunction()
