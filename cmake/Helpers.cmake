# Adds every direct or nested sub-folder that has a CMakeLists.txt, in name
# order, so a new area only needs its own CMakeLists.txt.
function(tw_add_subdirectories dir)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${dir} ${dir}/*)
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY ${dir}/${child})
      if(EXISTS ${dir}/${child}/CMakeLists.txt)
        add_subdirectory(${dir}/${child})
      else()
        tw_add_subdirectories(${dir}/${child})
      endif()
    endif()
  endforeach()
endfunction()

# Test programs are compiled at -O1 (the libraries keep the build type's
# -O2): -O2 spent about half of a test file's compile time optimising
# GoogleTest's expansions, which run once. The build type's other flags stay,
# NDEBUG and GoogleTest's checks alike, and so does what the tests check.
set(TW_TEST_OPT -O1)

# Precompiled headers shared by the test programs: most of a test file's
# compile time is these headers. `tw_test_pch` holds GoogleTest and the
# standard library; `tw_game_test_pch` adds the whole-game fixtures
# (GameRun.h, GameTest.h and the game headers they bring) for the programs
# that link `tw_fixture`. A consumer must be compiled with the same flags.
function(tw_test_pch_carrier target)
  file(WRITE ${PROJECT_BINARY_DIR}/${target}.cpp "// precompiled-header carrier\n")
  add_library(${target} OBJECT ${PROJECT_BINARY_DIR}/${target}.cpp)
  target_link_libraries(${target} PRIVATE GTest::gtest GTest::gmock Threads::Threads ${ARGN})
  # glib's flags bring -pthread into some tests; the header must match them.
  target_compile_options(${target} PRIVATE -pthread ${TW_TEST_OPT})
  target_compile_definitions(${target} PRIVATE TW_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
                                               TW_BINARY_DIR="${PROJECT_BINARY_DIR}")
endfunction()

function(tw_test_pch_target)
  if(TARGET tw_test_pch)
    return()
  endif()
  set(std_headers <gtest/gtest.h> <gmock/gmock.h> <algorithm> <cmath> <cstdint> <functional> <map>
      <memory> <string> <string_view> <unordered_map> <vector>)
  tw_test_pch_carrier(tw_test_pch)
  target_precompile_headers(tw_test_pch PRIVATE ${std_headers})
  tw_test_pch_carrier(tw_game_test_pch tw_fixture)
  target_precompile_headers(tw_game_test_pch PRIVATE ${std_headers}
    ${PROJECT_SOURCE_DIR}/tests/fixture/GameRun.h ${PROJECT_SOURCE_DIR}/tests/fixture/GameTest.h)
endfunction()

# tw_add_test(<name> SOURCES ... LIBS ...): one GoogleTest binary, one CTest
# entry. Tests run with the source tree's test data at TW_SOURCE_DIR.
function(tw_add_test name)
  cmake_parse_arguments(T "" "TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
  tw_test_pch_target()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main Threads::Threads)
  target_compile_definitions(${name} PRIVATE TW_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
                                             TW_BINARY_DIR="${PROJECT_BINARY_DIR}")
  target_compile_options(${name} PRIVATE -pthread ${TW_TEST_OPT})
  if("tw_fixture" IN_LIST T_LIBS)
    target_precompile_headers(${name} REUSE_FROM tw_game_test_pch)
  else()
    target_precompile_headers(${name} REUSE_FROM tw_test_pch)
  endif()
  add_test(NAME ${name} COMMAND ${name})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 600)
  endif()
  set_tests_properties(${name} PROPERTIES TIMEOUT ${T_TIMEOUT})
  if(T_LABELS)
    set_tests_properties(${name} PROPERTIES LABELS "${T_LABELS}")
  endif()
endfunction()

# tw_add_bench(<name> SOURCES ... LIBS ...)
function(tw_add_bench name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark benchmark::benchmark_main)
  target_compile_definitions(${name} PRIVATE TW_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
endfunction()

# tw_compile_only(target imported library_file soname_define): `target`
# compiles against the headers of `imported` without linking it, and gets
# `soname_define` as the library's run-time name (libfoo.so.N, from the real
# file behind `library_file`) to open it when first needed.
function(tw_compile_only target imported library_file soname_define)
  target_include_directories(${target} PRIVATE $<TARGET_PROPERTY:${imported},INTERFACE_INCLUDE_DIRECTORIES>)
  target_compile_options(${target} PRIVATE $<TARGET_PROPERTY:${imported},INTERFACE_COMPILE_OPTIONS>)
  target_compile_definitions(${target} PRIVATE $<TARGET_PROPERTY:${imported},INTERFACE_COMPILE_DEFINITIONS>)
  tw_soname(soname "${library_file}")
  target_compile_definitions(${target} PRIVATE ${soname_define}="${soname}")
endfunction()

# tw_soname(out library_file): the run-time name (libfoo.so.N) of the shared
# library behind `library_file` (a link-time name such as libfoo.so).
function(tw_soname out library_file)
  get_filename_component(real "${library_file}" REALPATH)
  get_filename_component(name "${real}" NAME)
  if(NOT name MATCHES "^(.+\\.so\\.[0-9]+)")
    message(FATAL_ERROR "cannot tell the run-time name of ${library_file} (${real})")
  endif()
  set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
endfunction()
