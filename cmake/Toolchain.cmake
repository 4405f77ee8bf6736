# Compiler, cache, linker and sanitizer settings that every target shares.

set(MURVEL_SANITIZERS "" CACHE STRING "Value of -fsanitize for the whole build, such as address,undefined")
option(MURVEL_FUZZING "Build the libFuzzer targets (needs clang)" OFF)
# The presets turn it on, since their compiler and flags are known. Other versions and optimisation levels
# warn falsely in places, and a packager's build must not fail for that.
option(MURVEL_WARNINGS_AS_ERRORS "Fail the build on any warning" OFF)

if(NOT CMAKE_BUILD_TYPE)
    set(CMAKE_BUILD_TYPE Release CACHE STRING "Build type" FORCE)
endif()

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)

# Fused multiply-add would make payoffs depend on the processor.
add_compile_options(-Wall -Wextra -ffp-contract=off)
if(MURVEL_WARNINGS_AS_ERRORS)
    add_compile_options(-Werror)
endif()
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    # g++ 12 reports an impossible overlap inside std::string's own concatenation.
    add_compile_options(-Wno-restrict)
endif()
# "slots" is a word of our domain, so Qt must not define it.
add_compile_definitions(QT_NO_KEYWORDS)

if(MURVEL_SANITIZERS)
    add_compile_options(-fsanitize=${MURVEL_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${MURVEL_SANITIZERS})
    add_compile_definitions(_GLIBCXX_ASSERTIONS)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        # Instrumented code makes this warning fire inside the standard library.
        add_compile_options(-Wno-maybe-uninitialized)
        if(MURVEL_SANITIZERS STREQUAL "thread")
            # Asio puts fences around its handlers, which the sanitizer cannot follow. Mutexes order them too.
            add_compile_options(-Wno-tsan)
        endif()
    endif()
endif()
if(MURVEL_FUZZING)
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()

find_program(CCACHE ccache)
if(CCACHE)
    # The sloppiness lets ccache work with precompiled headers; the base folder lets checkouts share it. A
    # header that changes while a file compiles must keep that result out of the cache, so ccache's checks of
    # include files' times stay on.
    set(CMAKE_CXX_COMPILER_LAUNCHER
        ${CMAKE_COMMAND} -E env
        CCACHE_SLOPPINESS=pch_defines,time_macros
        CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1 ${CCACHE})
endif()

find_program(MOLD mold)
if(MOLD)
    add_link_options(-fuse-ld=mold)
endif()
