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

# Test programs are compiled at -O0 (the libraries keep the build type's
# -O2): optimising GoogleTest's expansions, which run once, was most of a
# test batch's compile time (a batch of tw_tests_game: 93 s at -O1, 60 s at
# -O0), while the tests' run time is spent in the libraries. The precompiled
# headers get the same level, since GCC refuses a header built at another.
# The build type's other flags stay, NDEBUG and GoogleTest's checks alike,
# and so does what the tests check. No debug information either (-g0: a
# test batch 9 % quicker; a failure's backtrace still names the functions,
# and the libraries keep their lines). GCC's collector runs less often for
# every compile (CMakeLists.txt): a test batch 7 % quicker, 3.1 GB at its
# peak instead of 2.3.
set(TW_TEST_OPT -O0 -g0)

# Precompiled headers shared by the test programs: most of a test file's
# compile time is these headers. `tw_test_pch` holds GoogleTest and the
# standard library; `tw_game_test_pch` adds the whole-game fixtures
# (GameRun.h, GameTest.h and the game headers they bring) for the programs
# that link `tw_fixture`. A consumer must be compiled with the same flags.
function(tw_test_pch_carrier target)
  # Written only when its text differs: a fresh time stamp at every configure
  # (and `make build` configures every time) would recompile the carrier.
  file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/${target}.cpp CONTENT "// precompiled-header carrier\n")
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

# Shared test programs. Every tw_add_test(<name> ...) is a CTest entry and a
# build target <name>, but its sources are compiled into one of a few shared
# programs, chosen by what the entry links:
#   tw_tests_game     the game without the window backend (twgame, tw_fixture)
#   tw_tests_screens  the game with the backend that draws (twgame or
#                     tw_fixture with rt_backend): screens, gallery, walk
#   tw_tests_kit      the toolkit and tweens (twkit)
#   tw_tests_crypto   the cryptography library (vessik)
#   tw_tests_rt       the runtime (rt_*)
# Every test program used to compile GoogleTest's and the standard library's
# templates again for itself; one program per area compiles them once per
# unity batch. The entry runs the program through a link named after it
# (build/tests/<folder>/<name>, made at configure time), and the shared main
# (tests/main/test_main.cpp) runs only the tests defined in the entry's own
# sources, so each entry still runs in a process of its own with exactly its
# tests; `--gtest_filter` narrows them as before. SEPARATE keeps an entry in
# a program of its own (for what must not share a program, such as reset
# hooks registered by a test file's statics).
#
# tw_add_test(<name> SOURCES ... LIBS ... [INCLUDES ...] [DEFINITIONS ...]
#             [DEPENDS ...] [TIMEOUT s] [COST c] [LABELS ...] [SEPARATE])
# INCLUDES, DEFINITIONS and DEPENDS (targets to build first) apply to the
# program that holds the entry. COST orders the run: ctest starts the
# entries of highest cost first (a clean build has no timings of its own).
function(tw_test_program_for out)
  set(libs ${ARGN})
  set(prog "")
  if("twgame" IN_LIST libs OR "tw_fixture" IN_LIST libs)
    if("rt_backend" IN_LIST libs)
      set(prog tw_tests_screens)
    else()
      set(prog tw_tests_game)
    endif()
  elseif("twkit" IN_LIST libs)
    set(prog tw_tests_kit)
  elseif("vessik" IN_LIST libs)
    set(prog tw_tests_crypto)
  else()
    foreach(lib ${libs})
      if(lib MATCHES "^rt(_|$)")
        set(prog tw_tests_rt)
      endif()
    endforeach()
  endif()
  set(${out} ${prog} PARENT_SCOPE)
endfunction()

# The common part of a test program: GoogleTest, the source tree's test data
# at TW_SOURCE_DIR, the test optimisation and the precompiled header.
function(tw_test_target target game_pch)
  tw_test_pch_target()
  target_link_libraries(${target} PRIVATE GTest::gtest GTest::gmock Threads::Threads)
  target_compile_definitions(${target} PRIVATE TW_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
                                               TW_BINARY_DIR="${PROJECT_BINARY_DIR}")
  target_compile_options(${target} PRIVATE -pthread ${TW_TEST_OPT})
  if(game_pch)
    target_precompile_headers(${target} REUSE_FROM tw_game_test_pch)
  else()
    target_precompile_headers(${target} REUSE_FROM tw_test_pch)
  endif()
endfunction()

function(tw_test_program prog)
  if(TARGET ${prog})
    return()
  endif()
  if(NOT TARGET tw_test_main)
    add_library(tw_test_main STATIC ${PROJECT_SOURCE_DIR}/tests/main/test_main.cpp)
    target_include_directories(tw_test_main PUBLIC ${PROJECT_SOURCE_DIR}/tests/main)
    target_link_libraries(tw_test_main PUBLIC GTest::gtest GTest::gmock)
  endif()
  # The entries' table, written by tw_finish_test_programs once every folder
  # has added its entries.
  set(table ${PROJECT_BINARY_DIR}/tests/${prog}_entries.cpp)
  if(NOT EXISTS ${table})
    file(WRITE ${table} "")
  endif()
  add_executable(${prog} ${table})
  set_target_properties(${prog} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests)
  set_source_files_properties(${table} TARGET_DIRECTORY ${prog} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON
                                                                           SKIP_PRECOMPILE_HEADERS ON)
  target_link_libraries(${prog} PRIVATE tw_test_main)
  if(prog MATCHES "^tw_tests_(game|screens)$")
    tw_test_target(${prog} ON)
  else()
    tw_test_target(${prog} OFF)
  endif()
  set_property(GLOBAL APPEND PROPERTY TW_TEST_PROGRAMS ${prog})
endfunction()

function(tw_add_test name)
  cmake_parse_arguments(T "SEPARATE" "TIMEOUT;COST" "SOURCES;LIBS;LABELS;INCLUDES;DEFINITIONS;DEPENDS" ${ARGN})
  set(sources)
  foreach(src ${T_SOURCES})
    cmake_path(ABSOLUTE_PATH src BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} NORMALIZE)
    list(APPEND sources ${src})
  endforeach()
  if(NOT T_SEPARATE)
    tw_test_program_for(prog ${T_LIBS})
  endif()
  if(T_SEPARATE OR NOT prog)
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest_main)
    if("tw_fixture" IN_LIST T_LIBS)
      tw_test_target(${name} ON)
    else()
      tw_test_target(${name} OFF)
    endif()
    set(target ${name})
    set(command ${name})
  else()
    tw_test_program(${prog})
    target_sources(${prog} PRIVATE ${sources})
    target_link_libraries(${prog} PRIVATE ${T_LIBS})
    set_property(GLOBAL APPEND PROPERTY TW_TEST_ENTRIES_${prog} ${name})
    set(rel)
    foreach(src ${sources})
      file(RELATIVE_PATH r ${PROJECT_SOURCE_DIR} ${src})
      list(APPEND rel ${r})
    endforeach()
    set_property(GLOBAL PROPERTY TW_TEST_SOURCES_${name} ${rel})
    # `ninja <name>` builds the entry's program; the link runs it as the entry.
    add_custom_target(${name})
    add_dependencies(${name} ${prog})
    file(RELATIVE_PATH link_target ${CMAKE_CURRENT_BINARY_DIR} ${PROJECT_BINARY_DIR}/tests/${prog})
    file(CREATE_LINK ${link_target} ${CMAKE_CURRENT_BINARY_DIR}/${name} SYMBOLIC)
    set(target ${prog})
    set(command ${CMAKE_CURRENT_BINARY_DIR}/${name})
  endif()
  if(T_INCLUDES)
    target_include_directories(${target} PRIVATE ${T_INCLUDES})
  endif()
  if(T_DEFINITIONS)
    target_compile_definitions(${target} PRIVATE ${T_DEFINITIONS})
  endif()
  if(T_DEPENDS)
    add_dependencies(${target} ${T_DEPENDS})
  endif()
  add_test(NAME ${name} COMMAND ${command} --gtest_shuffle --gtest_random_seed=${TARNWICK_TEST_SEED})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 600)
  endif()
  # The sanitizers run a test some times slower; a test's own limit would
  # otherwise override the longer one `make check-sanitizers` asks of ctest.
  if(TARNWICK_SANITIZE OR TARNWICK_FUZZ)
    math(EXPR T_TIMEOUT "${T_TIMEOUT} * 3")
  endif()
  # The Python peers and servers a test starts write no byte code into the
  # source tree. The label tells scripts/test-order.sh a GoogleTest program.
  set_tests_properties(${name} PROPERTIES TIMEOUT ${T_TIMEOUT} ENVIRONMENT PYTHONDONTWRITEBYTECODE=1)
  list(APPEND T_LABELS gtest)
  if(T_COST)
    set_tests_properties(${name} PROPERTIES COST ${T_COST})
  endif()
  set_tests_properties(${name} PROPERTIES LABELS "${T_LABELS}")
endfunction()

# Called once every folder has added its entries: writes each shared
# program's table of entries and orders its sources for the unity batches.
function(tw_finish_test_programs)
  get_property(programs GLOBAL PROPERTY TW_TEST_PROGRAMS)
  foreach(prog ${programs})
    get_property(entries GLOBAL PROPERTY TW_TEST_ENTRIES_${prog})
    set(text "// Generated by cmake/Helpers.cmake: the entries of ${prog} and their sources.\n")
    string(APPEND text "#include \"test_programs.h\"\n\nnamespace {\n")
    set(rows)
    set(i 0)
    foreach(entry ${entries})
      get_property(rel GLOBAL PROPERTY TW_TEST_SOURCES_${entry})
      string(APPEND text "const char* const kSources${i}[] = {")
      foreach(r ${rel})
        string(APPEND text "\"${r}\", ")
      endforeach()
      string(APPEND text "nullptr};\n")
      string(APPEND rows "    {\"${entry}\", kSources${i}},\n")
      math(EXPR i "${i} + 1")
    endforeach()
    string(APPEND text "}  // namespace\n\n"
           "const char* const tw::test::kProgramName = \"${prog}\";\n"
           "const tw::test::TestProgram tw::test::kTestPrograms[] = {\n${rows}    {nullptr, nullptr}};\n")
    set(table ${PROJECT_BINARY_DIR}/tests/${prog}_entries.cpp)
    file(WRITE ${table}.tmp "${text}")
    file(COPY_FILE ${table}.tmp ${table} ONLY_IF_DIFFERENT)
    tw_unity_order(${prog})
  endforeach()
endfunction()

# tw_add_bench(<name> SOURCES ... LIBS ...)
function(tw_add_bench name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark tw_bench_main)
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

# Headers that many sources include and that change often enough to matter:
# the sources that include one (directly or through a header of the tree
# that does) are put first in their target, so the unity build batches them
# together and a change to such a header recompiles their batches only, not
# nearly every batch of the target.
set(TW_HOT_HEADERS mod/core/Global.h)

# The headers of src/ and tests/ that bring a hot header, by file name (a
# quoted include is matched on its last path parts).
function(tw_hot_header_names out)
  get_property(done GLOBAL PROPERTY TW_HOT_HEADER_NAMES SET)
  if(done)
    get_property(names GLOBAL PROPERTY TW_HOT_HEADER_NAMES)
    set(${out} ${names} PARENT_SCOPE)
    return()
  endif()
  set(names ${TW_HOT_HEADERS})
  file(GLOB_RECURSE headers ${PROJECT_SOURCE_DIR}/src/*.h ${PROJECT_SOURCE_DIR}/tests/*.h)
  set(includers)
  foreach(h ${headers})
    file(STRINGS ${h} incs REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    if(incs)
      list(APPEND includers ${h})
      string(REGEX REPLACE "[^;]*\"([^\";]*)\"[^;]*" "\\1" incs "${incs}")
      set_property(GLOBAL PROPERTY TW_INCLUDES_OF_${h} ${incs})
    endif()
  endforeach()
  set(changed ON)
  while(changed)
    set(changed OFF)
    foreach(h ${includers})
      get_property(incs GLOBAL PROPERTY TW_INCLUDES_OF_${h})
      tw_includes_any(hit "${incs}" "${names}")
      if(hit)
        # A test header by its file name, a header of src/ by its path there.
        file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR}/src ${h})
        if(rel MATCHES "^\\.\\./")
          get_filename_component(rel ${h} NAME)
        endif()
        list(APPEND names ${rel})
        list(REMOVE_ITEM includers ${h})
        set(changed ON)
      endif()
    endforeach()
  endwhile()
  set_property(GLOBAL PROPERTY TW_HOT_HEADER_NAMES ${names})
  set(${out} ${names} PARENT_SCOPE)
endfunction()

# hit: one of the include texts `incs` names one of `names` (a name matches
# an include that equals it or ends with it after a slash, and a bare file
# name matches any include of that file name).
function(tw_includes_any out incs names)
  foreach(inc ${incs})
    get_filename_component(inc_name ${inc} NAME)
    foreach(n ${names})
      get_filename_component(n_name ${n} NAME)
      if(inc STREQUAL n OR inc MATCHES "/${n}$" OR (inc_name STREQUAL n_name AND NOT inc MATCHES "/"))
        set(${out} ON PARENT_SCOPE)
        return()
      endif()
    endforeach()
  endforeach()
  set(${out} OFF PARENT_SCOPE)
endfunction()

# Puts the target's sources that bring a hot header first (see above).
function(tw_unity_order target)
  if(NOT CMAKE_UNITY_BUILD)
    return()
  endif()
  tw_hot_header_names(names)
  get_target_property(sources ${target} SOURCES)
  get_target_property(dir ${target} SOURCE_DIR)
  set(hot)
  set(cold)
  foreach(src ${sources})
    cmake_path(ABSOLUTE_PATH src BASE_DIRECTORY ${dir} OUTPUT_VARIABLE path)
    set(hit OFF)
    if(src MATCHES "\\.cpp$" AND EXISTS ${path})
      file(STRINGS ${path} incs REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
      string(REGEX REPLACE "[^;]*\"([^\";]*)\"[^;]*" "\\1" incs "${incs}")
      tw_includes_any(hit "${incs}" "${names}")
    endif()
    if(hit)
      list(APPEND hot ${src})
    else()
      list(APPEND cold ${src})
    endif()
  endforeach()
  set_property(TARGET ${target} PROPERTY SOURCES ${hot} ${cold})
  # Batches of even size, at most TARNWICK_UNITY_BATCH: 35 sources make two
  # of 18, not one of 32 and one of 3 that would leave a core idle at the end.
  list(FILTER sources INCLUDE REGEX "\\.(cpp|cc|cxx)$")
  list(LENGTH sources count)
  if(count GREATER 0)
    math(EXPR batches "(${count} + ${TARNWICK_UNITY_BATCH} - 1) / ${TARNWICK_UNITY_BATCH}")
    math(EXPR size "(${count} + ${batches} - 1) / ${batches}")
    set_property(TARGET ${target} PROPERTY UNITY_BUILD_BATCH_SIZE ${size})
  endif()
endfunction()
