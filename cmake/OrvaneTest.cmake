include(GoogleTest)

# add_orvane_test(<name> <library> <sources…>): one GoogleTest executable per library.
function(add_orvane_test name library)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE ${library} GTest::gtest GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES PROPERTIES ENVIRONMENT "ORVANE_BINARY=$<TARGET_FILE:orvane>")
endfunction()
