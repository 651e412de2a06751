# loftwise_use_fast_allocator(TARGET): the program runs on tcmalloc (Debian's
# libtcmalloc-minimal4) instead of the C library's malloc. The IFC conversion makes and frees
# millions of small blocks (bodies, faces, importer objects) and spent a quarter of its time in
# the C library's allocator, much of it merging freed blocks; with tcmalloc's per-size free lists
# and its memory taken in huge pages (platform/os/HugePageHeap.cpp, which spares most of the
# faults of a growing heap) a large conversion takes about half the time. Only executables take
# it: a malloc must own the process from its first allocation, so a library or a plug-in never
# links it. Left out under the sanitizers (they bring their own allocator) and where the library
# is missing (the C library's malloc then).
find_package(PkgConfig QUIET)
if(PkgConfig_FOUND AND NOT LOFTWISE_SANITIZERS)
    pkg_check_modules(LOFTWISE_TCMALLOC QUIET IMPORTED_TARGET libtcmalloc_minimal)
endif()
if(NOT LOFTWISE_TCMALLOC_FOUND AND NOT LOFTWISE_SANITIZERS)
    message(STATUS "tcmalloc not found: the programs use the C library's malloc")
endif()

function(loftwise_use_fast_allocator target)
    if(LOFTWISE_TCMALLOC_FOUND)
        target_sources(${target} PRIVATE "${CMAKE_SOURCE_DIR}/platform/os/HugePageHeap.cpp")
        # Linked even where nothing calls it by name (without huge pages), as it replaces malloc.
        target_link_libraries(${target} PRIVATE "-Wl,--push-state,--no-as-needed"
                              PkgConfig::LOFTWISE_TCMALLOC "-Wl,--pop-state")
    endif()
endfunction()
