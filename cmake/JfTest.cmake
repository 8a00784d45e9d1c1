# jf_add_test(NAME <name> [QT] SOURCES <files...> LIBS <libraries...> [FILTER <gtest filter>])
# Adds a GoogleTest executable (QT: a widget test, with the Qt test support) and registers its tests with CTest. Every test runs with its
# environment pinned (time zone, locale, the offscreen Qt platform, a scratch HOME and
# TARSEL_ROOT of its program's own, no display), so `ctest` alone passes on any machine; each
# test that touches files makes its own workspace besides.
find_package(GTest REQUIRED)
include(GoogleTest)

function(jf_add_test)
    cmake_parse_arguments(ARG "QT" "NAME;FILTER" "SOURCES;LIBS" ${ARGN})
    set(support jf_test_support)
    if(ARG_QT)
        set(support jf_test_support_qt)
    endif()
    add_executable(${ARG_NAME} ${ARG_SOURCES})
    target_link_libraries(${ARG_NAME} PRIVATE ${ARG_LIBS} ${support} GTest::gtest_main)
    target_precompile_headers(${ARG_NAME} REUSE_FROM ${support})

    set(scratch ${CMAKE_CURRENT_BINARY_DIR}/scratch/${ARG_NAME})
    file(MAKE_DIRECTORY ${scratch}/home ${scratch}/tarsel)
    set(env TZ=UTC LC_ALL=C.UTF-8 QT_QPA_PLATFORM=offscreen HOME=${scratch}/home
        TARSEL_ROOT=${scratch}/tarsel)
    if(JF_SANITIZE)
        list(APPEND env
            LSAN_OPTIONS=suppressions='${PROJECT_SOURCE_DIR}/tests/lsan.supp':print_suppressions=0)
    endif()
    # gtest_discover_tests starts the program, to list its tests and to run each one, through
    # the target's emulator: here `cmake -E env` with the pinned environment (CMake 3.29 has
    # TEST_LAUNCHER for this).
    set_target_properties(${ARG_NAME} PROPERTIES CROSSCOMPILING_EMULATOR
        "${CMAKE_COMMAND};-E;env;--unset=DISPLAY;--unset=WAYLAND_DISPLAY;--unset=XDG_DATA_HOME;${env}")
    # FILTER leaves tests out of the one-by-one registration (a case of their own runs them).
    if(ARG_FILTER)
        gtest_discover_tests(${ARG_NAME} DISCOVERY_MODE PRE_TEST TEST_FILTER ${ARG_FILTER})
    else()
        gtest_discover_tests(${ARG_NAME} DISCOVERY_MODE PRE_TEST)
    endif()
endfunction()
