# vornu_add_test(<name> SOURCES <files...> LIBS <targets...>)
# One GoogleTest executable per folder of tests; cases are discovered when ctest runs, so that Qt test
# binaries never start at build time.
# A folder that sets VORNU_TEST_LABEL before its tests gives their cases that ctest label, and a target
# tests_<label> builds just those executables (CI runs the host's tests on the Release build this way:
# `cmake --build ... --target tests_host` and `ctest -L host`).
function(vornu_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  # Every run of the binary, the case discovery included, gets the headless environment: the launcher
  # is the simplest way, as gtest_discover_tests flattens a list of variables given as a property.
  set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR
    "${CMAKE_COMMAND};-E;env;QT_QPA_PLATFORM=offscreen;XDG_RUNTIME_DIR=${CMAKE_BINARY_DIR}/xdg-runtime;VORNU_TEST_OUTPUT=${CMAKE_BINARY_DIR}/test-output")
  set(properties TIMEOUT 300)
  if(VORNU_TEST_LABEL)
    list(APPEND properties LABELS ${VORNU_TEST_LABEL})
    if(NOT TARGET tests_${VORNU_TEST_LABEL})
      add_custom_target(tests_${VORNU_TEST_LABEL})
    endif()
    add_dependencies(tests_${VORNU_TEST_LABEL} ${name})
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES ${properties})
endfunction()

file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/xdg-runtime ${CMAKE_BINARY_DIR}/test-output)
file(CHMOD ${CMAKE_BINARY_DIR}/xdg-runtime DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
