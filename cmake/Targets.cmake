# One function for each kind of target. Each takes the sources of the folder that calls it, subfolders
# included, except those subfolders that have a CMakeLists.txt of their own.

set(MURVEL_STANDARD_HEADERS
    <algorithm> <array> <chrono> <cmath> <cstdint> <deque> <filesystem> <functional> <map> <memory>
    <optional> <set> <span> <string> <string_view> <unordered_map> <utility> <variant> <vector> <fmt/format.h>)

# Precompiles HEADERS once, for all targets that name this set.
function(murvel_precompile name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "HEADERS;DEPENDS")
    file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/empty.cpp CONTENT "")
    add_library(pch_${name} OBJECT EXCLUDE_FROM_ALL ${PROJECT_BINARY_DIR}/empty.cpp)
    target_link_libraries(pch_${name} PRIVATE ${arg_DEPENDS})
    target_precompile_headers(pch_${name} PRIVATE ${arg_HEADERS})
    set_target_properties(pch_${name} PROPERTIES MURVEL_DEPENDS "${arg_DEPENDS}")
endfunction()

function(_murvel_sources out)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS *.cpp *.h *.qrc)
    file(GLOB_RECURSE lists CONFIGURE_DEPENDS CMakeLists.txt)
    list(REMOVE_ITEM lists ${CMAKE_CURRENT_LIST_FILE})
    foreach(list IN LISTS lists)
        cmake_path(GET list PARENT_PATH folder)
        foreach(source IN LISTS sources)
            cmake_path(IS_PREFIX folder ${source} inside)
            if(inside)
                list(REMOVE_ITEM sources ${source})
            endif()
        endforeach()
    endforeach()
    set(${out} ${sources} PARENT_SCOPE)
endfunction()

# Gives a target its dependencies and the precompiled headers that suit it.
function(_murvel_prepare target qt pch_suffix)
    set(pch pch_plain${pch_suffix})
    if(qt)
        set(pch pch_qt${pch_suffix})
        set_target_properties(${target} PROPERTIES AUTOMOC ON AUTORCC ON)
    endif()
    get_target_property(pch_depends ${pch} MURVEL_DEPENDS)
    target_link_libraries(${target} PUBLIC ${ARGN} ${pch_depends})
    set_target_properties(${target} PROPERTIES LINKER_LANGUAGE CXX)
    target_precompile_headers(${target} REUSE_FROM ${pch})
endfunction()

# Fails the build when a source includes a header of a library that its own does not link to. A library can
# link only to those made before it (src/CMakeLists.txt has their order), so the layers can form no cycle.
function(_murvel_enforce_layers target sources)
    file(RELATIVE_PATH allowed ${PROJECT_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
    foreach(dependency IN LISTS ARGN)
        if(TARGET ${dependency})
            get_property(folders TARGET ${dependency} PROPERTY MURVEL_FOLDERS)
            list(APPEND allowed ${folders})
        elseif(NOT dependency MATCHES "::")
            message(FATAL_ERROR "${target} links to ${dependency}, which is no layer below it.")
        endif()
    endforeach()
    list(REMOVE_DUPLICATES allowed)
    set_target_properties(${target} PROPERTIES MURVEL_FOLDERS "${allowed}")
    add_custom_command(TARGET ${target} PRE_LINK VERBATIM
        COMMAND ${CMAKE_COMMAND} "-DROOT=${PROJECT_SOURCE_DIR}/src" "-DALLOWED=${allowed}" "-DSOURCES=${sources}"
                -P ${PROJECT_SOURCE_DIR}/cmake/CheckLayers.cmake)
endfunction()

# murvel_library(<name> [QT] [DEPENDS <target>...]): one layer under src/.
function(murvel_library name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "QT" "" "DEPENDS")
    _murvel_sources(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    set_target_properties(${name} PROPERTIES OPTIMIZE_DEPENDENCIES ON)
    _murvel_prepare(${name} ${arg_QT} "" ${arg_DEPENDS})
    _murvel_enforce_layers(${name} "${sources}" ${arg_DEPENDS})
endfunction()

# murvel_program(<name> [QT] [DEPENDS <target>...]): an executable in build/bin.
function(murvel_program name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "QT" "" "DEPENDS")
    _murvel_sources(sources)
    add_executable(${name} ${sources})
    _murvel_prepare(${name} ${arg_QT} "" ${arg_DEPENDS})
endfunction()

# murvel_test_library(<name> [QT] [DEPENDS <target>...]): fixtures that tests, benchmarks and fuzzers share.
function(murvel_test_library name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "QT" "" "DEPENDS")
    _murvel_sources(sources)
    add_library(${name} STATIC EXCLUDE_FROM_ALL ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    _murvel_prepare(${name} ${arg_QT} _tests ${arg_DEPENDS})
endfunction()

# murvel_tests(<name> [QT] [LABEL <label>] [TIMEOUT <seconds>] [DEPENDS <target>...]): a test program.
# Without QT it is labelled "window_free" and also runs under the sanitizers; with QT it gets an off-screen
# application and "gui". Each test may take 300 seconds unless TIMEOUT says otherwise.
function(murvel_tests name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "QT" "LABEL;TIMEOUT" "DEPENDS")
    _murvel_sources(sources)
    add_executable(${name} ${sources})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests/bin)
    if(arg_QT)
        set(label gui)
        _murvel_prepare(${name} ON _tests ${arg_DEPENDS} test_support gui_test_main)
    else()
        set(label window_free)
        _murvel_prepare(${name} OFF _tests ${arg_DEPENDS} test_support plain_test_main)
    endif()
    if(arg_LABEL)
        set(label ${arg_LABEL})
    endif()
    if(NOT arg_TIMEOUT)
        set(arg_TIMEOUT 300)
    endif()
    if(label STREQUAL "window_free")
        add_dependencies(window_free_tests ${name})
    endif()
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
        PROPERTIES LABELS ${label} TIMEOUT ${arg_TIMEOUT})
endfunction()

# murvel_benchmark(<name> [QT] [DEPENDS <target>...]): <name>.cpp as a program that bench/run runs.
function(murvel_benchmark name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "QT" "" "DEPENDS")
    add_executable(${name} ${name}.cpp)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bench/bin)
    _murvel_prepare(${name} ${arg_QT} "" ${arg_DEPENDS} bench_report benchmark::benchmark)
    add_dependencies(benchmarks ${name})
endfunction()

# The layer folders of these targets and of all that they link to, fixtures included.
function(_murvel_linked_folders out)
    set(folders)
    set(seen)
    set(pending ${ARGN})
    while(pending)
        list(POP_FRONT pending target)
        if(NOT TARGET ${target} OR target IN_LIST seen)
            continue()
        endif()
        list(APPEND seen ${target})
        get_property(own TARGET ${target} PROPERTY MURVEL_FOLDERS)
        get_property(links TARGET ${target} PROPERTY LINK_LIBRARIES)
        list(APPEND folders ${own})
        list(APPEND pending ${links})
    endwhile()
    list(REMOVE_DUPLICATES folders)
    set(${out} "${folders}" PARENT_SCOPE)
endfunction()

# Fails the build when the fuzz target's source includes a header of a library that it does not link to,
# directly or through fixtures. Called once all targets exist, since fixtures may come later.
function(_murvel_check_fuzzer_layers name source)
    _murvel_linked_folders(allowed ${name})
    set(stamp ${PROJECT_BINARY_DIR}/layers/${name})
    add_custom_command(OUTPUT ${stamp} DEPENDS ${source} ${PROJECT_SOURCE_DIR}/cmake/CheckLayers.cmake VERBATIM
        COMMAND ${CMAKE_COMMAND} "-DROOT=${PROJECT_SOURCE_DIR}/src" "-DALLOWED=${allowed}" "-DSOURCES=${source}"
                -DTESTS=ON -P ${PROJECT_SOURCE_DIR}/cmake/CheckLayers.cmake
        COMMAND ${CMAKE_COMMAND} -E touch ${stamp})
    add_custom_target(${name}_layers ALL DEPENDS ${stamp})
    add_dependencies(${name} ${name}_layers)
endfunction()

# murvel_fuzzer(<name> [DEPENDS <target>...]): <name>.cpp as a libFuzzer program. Other builds only compile
# it, so that it cannot rot. Either way its includes are checked against the layers.
function(murvel_fuzzer name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "DEPENDS")
    if(MURVEL_FUZZING)
        add_executable(${name} ${name}.cpp)
        target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    else()
        add_library(${name} OBJECT ${name}.cpp)
    endif()
    _murvel_prepare(${name} OFF "" ${arg_DEPENDS} test_support)
    # A deferred call reads its arguments when it runs, so they are written into it now.
    cmake_language(EVAL CODE "cmake_language(DEFER DIRECTORY [[${PROJECT_SOURCE_DIR}]] CALL
                   _murvel_check_fuzzer_layers [[${name}]] [[${CMAKE_CURRENT_SOURCE_DIR}/${name}.cpp]])")
endfunction()
