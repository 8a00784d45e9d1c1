# jf_add_test(NAME <name> SOURCES <files...> LIBS <libraries...>)
# Adds a GoogleTest executable and registers its tests with CTest. ./test runs them with the
# locale pinned, the offscreen Qt platform and a scratch TARSEL_ROOT and HOME; each test that
# touches files makes its own workspace besides.
find_package(GTest REQUIRED)
include(GoogleTest)

function(jf_add_test)
    cmake_parse_arguments(ARG "" "NAME" "SOURCES;LIBS" ${ARGN})
    add_executable(${ARG_NAME} ${ARG_SOURCES})
    target_link_libraries(${ARG_NAME} PRIVATE ${ARG_LIBS} jf_test_support GTest::gtest GTest::gtest_main)
    gtest_discover_tests(${ARG_NAME} DISCOVERY_MODE PRE_TEST)
endfunction()
