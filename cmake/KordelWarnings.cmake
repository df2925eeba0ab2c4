# Warnings on and treated as errors in our own code. Qt, GoogleTest and
# Google Benchmark come in as imported targets, whose headers are system
# headers and so stay out of these checks.
function(kordel_warnings target)
  if(MSVC)
    target_compile_options(${target} PRIVATE /W4 /WX /utf-8)
  else()
    target_compile_options(${target} PRIVATE
      -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wcast-align
      -Woverloaded-virtual -Wformat=2 -Werror)
  endif()
endfunction()

# A GoogleTest executable of one layer; every test it holds carries one
# label. gtest_discover_tests flattens a list of labels, so an area of a
# layer has a label that names both (gui_shell): `ctest -L` matches labels as
# regular expressions, so `-L gui` selects every GUI test. OWN_MAIN: the sources bring
# their own main() (for a Qt application object).
function(kordel_test name)
  cmake_parse_arguments(T "OWN_MAIN" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  kordel_warnings(${name})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest)
  if(KORDEL_SANITIZE OR KORDEL_FUZZ)
    # Tests that limit a child's address space skip that part: the
    # sanitizers reserve more than any such limit allows.
    target_compile_definitions(${name} PRIVATE KORDEL_SANITIZED=1)
  endif()
  if(NOT T_OWN_MAIN)
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
  endif()
  set(environment)
  if(KORDEL_SANITIZE)
    set(environment ENVIRONMENT "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/support/lsan.supp")
  endif()
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${KORDEL_BIN_DIR}
    PROPERTIES LABELS "${T_LABELS}" ${environment}
    DISCOVERY_TIMEOUT 60)
endfunction()
