# What keeps a cold build (no ccache, two cores) short. Every target of the tree gets these
# without asking; a target that cannot take one of them opts out by a standard property.
#
#   LOFTWISE_UNITY_BUILD=ON      each target's sources compile in batches of
#                                LOFTWISE_UNITY_BATCH_SIZE, one compiler run a batch, so the
#                                headers a batch shares are read once. A target opts out with
#                                set_target_properties(<target> PROPERTIES UNITY_BUILD OFF), one
#                                source with the source property SKIP_UNITY_BUILD_INCLUSION ON.
#   LOFTWISE_PRECOMPILED_HEADERS=ON
#                                the standard library, Qt and GoogleTest headers are precompiled
#                                once for the tree (a few shared headers, see below) and every
#                                library and test reuses them. A target opts out with
#                                set_target_properties(<target> PROPERTIES
#                                DISABLE_PRECOMPILE_HEADERS ON), one source with the source
#                                property SKIP_PRECOMPILE_HEADERS ON.
#   LOFTWISE_LINKER=mold|lld|bfd the linker; empty takes mold, else lld, when installed.
#   LOFTWISE_FULL_DEBUG_INFO=OFF a RelWithDebInfo build carries line tables only (-g1): enough
#                                for backtraces and profiles, and a third less compile time of
#                                code-heavy sources; ON keeps -g for stepping through variables.
#   LOFTWISE_LTO=ON              link-time optimisation where it pays at run time (the IFC
#                                engine); off by default, as every test linking such a library
#                                would repeat it. For release builds.
# Tests and fuzz replay drivers compile without optimisation and with line tables only
# (loftwise_test_compile_options); the code they test keeps the build type's flags. Programs,
# tools, benchmarks and fuzz targets, of a source or two each, take no precompiled header.
#
# Both unity batches and shared precompiled headers hide a missing #include; a build with
# -DLOFTWISE_UNITY_BUILD=OFF -DLOFTWISE_PRECOMPILED_HEADERS=OFF shows one.

option(LOFTWISE_UNITY_BUILD "Compile each target's sources in batches" ON)
set(LOFTWISE_UNITY_BATCH_SIZE 8 CACHE STRING "Sources in one unity batch")
option(LOFTWISE_PRECOMPILED_HEADERS "Precompile the standard library, Qt and GoogleTest headers" ON)
set(LOFTWISE_LINKER "" CACHE STRING "Linker: mold, lld or bfd; empty takes the fastest installed")
option(LOFTWISE_FULL_DEBUG_INFO "Full debug information (-g) in RelWithDebInfo builds" OFF)
option(LOFTWISE_LTO "Link-time optimisation of the libraries that gain from it (release builds)"
       OFF)

if(LOFTWISE_UNITY_BUILD)
    set(CMAKE_UNITY_BUILD ON)
    set(CMAKE_UNITY_BUILD_BATCH_SIZE ${LOFTWISE_UNITY_BATCH_SIZE})
    # GCC exempts a source's own types from this warning and keeps it for headers, where a
    # type that uses an anonymous namespace would differ between sources; a batch includes each
    # source like a header, so every fixture in an anonymous namespace would be reported.
    add_compile_options(
        "$<$<AND:$<CXX_COMPILER_ID:GNU>,$<BOOL:$<TARGET_PROPERTY:UNITY_BUILD>>>:-Wno-subobject-linkage>")
endif()

if(NOT LOFTWISE_FULL_DEBUG_INFO)
    add_compile_options($<$<CONFIG:RelWithDebInfo>:-g1>)
endif()

# The linker. Under clang with sanitizers LoftwiseSanitizers.cmake has chosen lld already.
if(NOT (LOFTWISE_SANITIZERS AND CMAKE_CXX_COMPILER_ID MATCHES "Clang"))
    if(NOT LOFTWISE_LINKER)
        find_program(LOFTWISE_MOLD mold)
        find_program(LOFTWISE_LLD ld.lld)
        if(LOFTWISE_MOLD)
            set(LOFTWISE_LINKER mold)
        elseif(LOFTWISE_LLD AND NOT (LOFTWISE_LTO AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU"))
            # lld cannot read the objects of GCC's link-time optimisation.
            set(LOFTWISE_LINKER lld)
        endif()
    endif()
    if(LOFTWISE_LINKER)
        message(STATUS "Linker: ${LOFTWISE_LINKER}")
        add_link_options(-fuse-ld=${LOFTWISE_LINKER})
    endif()
endif()

# ccache takes a compile that uses a precompiled header only with this sloppiness, whatever the
# user's ccache configuration says.
if(LOFTWISE_PRECOMPILED_HEADERS AND CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache$")
    set(launcher env CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
                 ${CMAKE_CXX_COMPILER_LAUNCHER})
    set(CMAKE_CXX_COMPILER_LAUNCHER "${launcher}")
    set(CMAKE_C_COMPILER_LAUNCHER "${launcher}")
endif()

# loftwise_test_compile_options(TARGET): a test's own sources need neither optimisation (-O0
# compiles them about a quarter faster than -O1; the work they drive runs in the optimised
# libraries) nor full debug information (line tables keep backtraces readable); a Debug build
# keeps its flags.
function(loftwise_test_compile_options target)
    target_compile_options(${target} PRIVATE
        $<$<AND:$<COMPILE_LANGUAGE:CXX,C>,$<NOT:$<CONFIG:Debug>>>:-O0>
        $<$<AND:$<COMPILE_LANGUAGE:CXX,C>,$<CONFIG:RelWithDebInfo>>:-g1>)
endfunction()

# The shared precompiled headers, by what a target reaches through the libraries it uses: the
# standard library only, Qt Core, or Qt's widgets. Tests have headers of their own, as they
# compile with other flags (and GoogleTest's header is in theirs).
set(LOFTWISE_PCH_STD
    <algorithm> <array> <cmath> <cstddef> <cstdint> <cstdio> <cstdlib> <cstring> <functional>
    <limits> <map> <memory> <mutex> <optional> <set> <sstream> <string> <string_view>
    <unordered_map> <utility> <vector>)
set(LOFTWISE_PCH_QTCORE
    <QtCore/QByteArray> <QtCore/QCoreApplication> <QtCore/QDateTime> <QtCore/QDir>
    <QtCore/QFile> <QtCore/QFileInfo> <QtCore/QHash> <QtCore/QIODevice> <QtCore/QList>
    <QtCore/QMap> <QtCore/QObject> <QtCore/QPointer> <QtCore/QSet> <QtCore/QString>
    <QtCore/QStringList> <QtCore/QVariant> <QtCore/QVector>)
set(LOFTWISE_PCH_QTWIDGETS
    <QtGui/QColor> <QtGui/QImage> <QtGui/QKeyEvent> <QtGui/QMouseEvent> <QtGui/QPainter>
    <QtWidgets/QApplication> <QtWidgets/QWidget>)
set(LOFTWISE_PCH_TEST <gtest/gtest.h>)

# Sets out_var to widgets, core or std: what the target's sources may include of Qt, following
# the libraries whose include folders reach them (linked directly, then the public links of
# those). Generator expressions other than $<LINK_ONLY:...> are not followed.
function(_loftwise_pch_kind target out_var)
    set(kind std)
    set(queue "")
    get_target_property(links ${target} LINK_LIBRARIES)
    if(links)
        list(APPEND queue ${links})
    endif()
    set(seen "")
    while(queue)
        list(POP_FRONT queue item)
        if(item MATCHES "[$<>]" OR NOT TARGET "${item}" OR item IN_LIST seen)
            continue()
        endif()
        list(APPEND seen "${item}")
        get_target_property(aliased "${item}" ALIASED_TARGET)
        if(aliased)
            set(item "${aliased}")
        endif()
        if(item STREQUAL "Qt5::Widgets")
            set(kind widgets)
            break()
        elseif(item STREQUAL "Qt5::Core")
            set(kind core)
        endif()
        get_target_property(public ${item} INTERFACE_LINK_LIBRARIES)
        if(public)
            list(APPEND queue ${public})
        endif()
    endwhile()
    set(${out_var} ${kind} PARENT_SCOPE)
endfunction()

# Makes the object library that holds one precompiled header, with the flags of the targets
# that reuse it: position-independent code as a library (-fPIC) or as a program (-fPIE), and a
# test's compile options.
function(_loftwise_pch_donor name)
    cmake_parse_arguments(ARG "PROGRAM;TEST" "" "HEADERS;LIBS" ${ARGN})
    set(source "${CMAKE_BINARY_DIR}/pch/${name}.cpp")
    set(header "${CMAKE_BINARY_DIR}/pch/${name}.h")
    list(TRANSFORM ARG_HEADERS PREPEND "#include ")
    list(JOIN ARG_HEADERS "\n" includes)
    file(CONFIGURE OUTPUT "${source}" CONTENT "// Holds a header that other targets reuse.\n")
    file(CONFIGURE OUTPUT "${header}" CONTENT "#ifdef __cplusplus\n${includes}\n#endif\n")
    add_library(${name} OBJECT "${source}")
    set_target_properties(${name} PROPERTIES UNITY_BUILD OFF)
    target_link_libraries(${name} PRIVATE ${ARG_LIBS})
    if(ARG_PROGRAM)
        set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE OFF)
        target_compile_options(${name} PRIVATE -fPIE)
    endif()
    if(ARG_TEST)
        loftwise_test_compile_options(${name})
    endif()
    target_precompile_headers(${name} PRIVATE "${header}")
endfunction()

function(_loftwise_targets_below dir out_var)
    get_directory_property(targets DIRECTORY "${dir}" BUILDSYSTEM_TARGETS)
    get_directory_property(subdirs DIRECTORY "${dir}" SUBDIRECTORIES)
    foreach(sub IN LISTS subdirs)
        _loftwise_targets_below("${sub}" more)
        list(APPEND targets ${more})
    endforeach()
    set(${out_var} "${targets}" PARENT_SCOPE)
endfunction()

# Gives every library and test of the tree the shared precompiled header of its kind. Called
# once every target exists.
function(loftwise_use_shared_precompiled_headers)
    if(NOT LOFTWISE_PRECOMPILED_HEADERS)
        return()
    endif()
    set(std "${LOFTWISE_PCH_STD}")
    set(core ${std} ${LOFTWISE_PCH_QTCORE})
    set(widgets ${core} ${LOFTWISE_PCH_QTWIDGETS})
    set(gtest GTest::gtest GTest::gmock)
    _loftwise_pch_donor(loftwise_pch_std HEADERS ${std})
    _loftwise_pch_donor(loftwise_pch_core HEADERS ${core} LIBS Qt5::Core)
    _loftwise_pch_donor(loftwise_pch_widgets HEADERS ${widgets} LIBS Qt5::Widgets)
    if(LOFTWISE_BUILD_TESTS)
        _loftwise_pch_donor(loftwise_pch_test_std PROGRAM TEST
            HEADERS ${std} ${LOFTWISE_PCH_TEST} LIBS ${gtest})
        _loftwise_pch_donor(loftwise_pch_test_core PROGRAM TEST
            HEADERS ${core} ${LOFTWISE_PCH_TEST} LIBS Qt5::Core ${gtest})
        _loftwise_pch_donor(loftwise_pch_test_widgets PROGRAM TEST
            HEADERS ${widgets} ${LOFTWISE_PCH_TEST} LIBS Qt5::Widgets ${gtest})
    endif()

    _loftwise_targets_below("${CMAKE_SOURCE_DIR}" targets)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        get_target_property(googletest ${target} LOFTWISE_GOOGLETEST)
        get_target_property(pic ${target} POSITION_INDEPENDENT_CODE)
        get_target_property(disabled ${target} DISABLE_PRECOMPILE_HEADERS)
        get_target_property(own ${target} PRECOMPILE_HEADERS)
        get_target_property(reused ${target} PRECOMPILE_HEADERS_REUSE_FROM)
        if(disabled OR own OR reused OR NOT pic OR target MATCHES "^loftwise_pch_")
            continue()
        endif()
        # The shared headers are compiled with the tree's default visibility; clang refuses
        # them to a target of another (the shared scene graph exports everything), GCC would
        # mix the two.
        get_target_property(visibility ${target} CXX_VISIBILITY_PRESET)
        get_target_property(inlinesHidden ${target} VISIBILITY_INLINES_HIDDEN)
        if(NOT "${visibility}" STREQUAL "${CMAKE_CXX_VISIBILITY_PRESET}"
           OR NOT "${inlinesHidden}" STREQUAL "${CMAKE_VISIBILITY_INLINES_HIDDEN}")
            continue()
        endif()
        if(googletest)
            set(prefix loftwise_pch_test_)
        elseif(type MATCHES "^(STATIC|SHARED|MODULE|OBJECT)_LIBRARY$")
            set(prefix loftwise_pch_)
        else()
            continue()
        endif()
        _loftwise_pch_kind(${target} kind)
        target_precompile_headers(${target} REUSE_FROM ${prefix}${kind})
    endforeach()
endfunction()
