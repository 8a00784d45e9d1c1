# jf_add_test(NAME <name> SOURCES <files...> LIBS <libraries...>)
# Adds a GoogleTest executable and registers its tests with CTest. Every test runs with the
# locale pinned and a scratch TARSEL_ROOT, so nothing touches the real home folder.
find_package(GTest REQUIRED)
include(GoogleTest)

function(jf_add_test)
    cmake_parse_arguments(ARG "" "NAME" "SOURCES;LIBS" ${ARGN})
    add_executable(${ARG_NAME} ${ARG_SOURCES})
    target_link_libraries(${ARG_NAME} PRIVATE ${ARG_LIBS} jf_test_support GTest::gtest GTest::gtest_main)
    gtest_discover_tests(${ARG_NAME}
        DISCOVERY_MODE PRE_TEST
        PROPERTIES ENVIRONMENT
            "LC_ALL=C.UTF-8;QT_QPA_PLATFORM=offscreen;TARSEL_ROOT=${CMAKE_BINARY_DIR}/scratch/tarsel;HOME=${CMAKE_BINARY_DIR}/scratch/home")
endfunction()
