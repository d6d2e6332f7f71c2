# Each layer is a folder and a static library; the folder's CMakeLists.txt
# names its sources and the layers it uses. Headless code and interface code
# (widgets, the page engine) are separate libraries, so that the logic is
# tested without a display.

# Precompiled headers: one per kind of code (headless, interface, tests,
# interface tests), compiled once by the first target of its kind and reused by
# the others; a kind shares its compile options, which a shared header needs
# (the compiler warns, -Winvalid-pch, when it cannot use one).

# tervik_use_core_pch(TARGET): the headless precompiled header (cmake/pch_core.h).
function(tervik_use_core_pch name)
  get_property(owner GLOBAL PROPERTY TERVIK_CORE_PCH_OWNER)
  if(owner)
    target_precompile_headers(${name} REUSE_FROM ${owner})
  else()
    target_precompile_headers(${name} PRIVATE "${TERVIK_SOURCE_DIR}/cmake/pch_core.h")
    set_property(GLOBAL PROPERTY TERVIK_CORE_PCH_OWNER ${name})
  endif()
endfunction()

# tervik_add_library(NAME SOURCES ... DEPS ...)
# A headless static library of the listed sources.
function(tervik_add_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC "${TERVIK_SOURCE_DIR}" "${TERVIK_GENERATED_DIR}")
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  tervik_use_core_pch(${name})
endfunction()

# tervik_add_ui_library(NAME SOURCES ... DEPS ...): the interface part of a
# layer (its ui/ subfolder, widgets allowed).
function(tervik_add_ui_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
  target_include_directories(${name} PUBLIC "${TERVIK_SOURCE_DIR}")
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} Qt6::Widgets)
  get_property(owner GLOBAL PROPERTY TERVIK_WIDGETS_PCH_OWNER)
  if(owner)
    target_precompile_headers(${name} REUSE_FROM ${owner})
  else()
    target_precompile_headers(${name} PRIVATE "${TERVIK_SOURCE_DIR}/cmake/pch_widgets.h")
    set_property(GLOBAL PROPERTY TERVIK_WIDGETS_PCH_OWNER ${name})
  endif()
endfunction()

# Tests build without optimisation: they are compiled far more often than
# they run long. Without debug information too, which makes their precompiled
# headers several times larger and every test file slower to compile;
# -DTERVIK_TEST_DEBUG_INFO=ON builds them for a debugger.
option(TERVIK_TEST_DEBUG_INFO "Build the tests with debug information" OFF)
if(TERVIK_TEST_DEBUG_INFO)
  set(TERVIK_TEST_COMPILE_OPTIONS -O0 -g)
else()
  set(TERVIK_TEST_COMPILE_OPTIONS -O0 -g0)
endif()
# Under the sanitizers the tests that measure memory or wall time skip that
# measure (the instrumented build is several times slower and ASan's shadow
# memory makes the resident size meaningless); see tests/common/testenv.h.
# A sanitizer's report ends a program with an exit code of its own, never one
# that a program of ours gives (the tool refuses with 1, 2 or 3): AddressSanitizer's
# and LeakSanitizer's, and UndefinedBehaviorSanitizer's. The tests know them
# (tests/common/testenv.h) and fail a run of one of our programs that ends so.
set(TERVIK_ASAN_EXITCODE 86)
set(TERVIK_UBSAN_EXITCODE 87)
if(TERVIK_SANITIZE)
  list(APPEND TERVIK_TEST_COMPILE_OPTIONS -DTERVIK_SANITIZED=1 -DTERVIK_ASAN_EXITCODE=${TERVIK_ASAN_EXITCODE}
    -DTERVIK_UBSAN_EXITCODE=${TERVIK_UBSAN_EXITCODE})
endif()
# Qt's test library names each test program's own folders in two macros, which
# would make the shared precompiled header of the interface tests unusable;
# the tests do not use them (they find their data through TERVIK_TEST_DATA).
set(TERVIK_UI_TEST_COMPILE_OPTIONS ${TERVIK_TEST_COMPILE_OPTIONS} -UQT_TESTCASE_BUILDDIR -UQT_TESTCASE_SOURCEDIR)

# The order of each headless test program's shuffled run. Fixed, so that a
# failure repeats; 0 takes a new order each run (GoogleTest prints the seed).
set(TERVIK_SHUFFLE_SEED 1214 CACHE STRING "Seed of the shuffled runs of the headless test programs")

# tervik_test_batches(TARGET): under TERVIK_CHECK_INCLUDES, a test target (or
# the test start whose precompiled header it reuses) keeps its batches and its
# precompiled header, while every product file compiles on its own. A test file
# parses GoogleTest and Qt at several times the cost of a product file, and
# what it includes is not what the check is for.
function(tervik_test_batches target)
  if(NOT TERVIK_CHECK_INCLUDES)
    return()
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON DISABLE_PRECOMPILE_HEADERS OFF)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # As in the batched build (top-level CMakeLists.txt).
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
endfunction()

# How CTest knows the tests. By default each GoogleTest case is a test of its
# own (`Suite.Case`, a process each), so that one case runs and reruns alone.
# TERVIK_WHOLE_TEST_PROGRAMS (CI) registers each program whole instead, one
# process for all its cases: a headless program only as its shuffled run, which
# runs every case anyway, an interface program in its own order. A failing
# case fails its program's test, and the program's output names it. Every case
# still runs; the processes that start Qt (and often the page engine) once a
# case are what it saves.
option(TERVIK_WHOLE_TEST_PROGRAMS "Register every test program with CTest whole, not case by case (CI)" OFF)

# tervik_count_test_cases(OUT SOURCES...): the GoogleTest cases the sources
# define (a parameterised case counts once), for the whole-program timeouts
# and for CTest to start the larger programs first.
function(tervik_count_test_cases out)
  set(count 0)
  foreach(source IN LISTS ARGN)
    file(STRINGS "${CMAKE_CURRENT_SOURCE_DIR}/${source}" cases
      REGEX "^[ \t]*(TEST|TEST_F|TEST_P|TYPED_TEST|TYPED_TEST_P)\\(")
    list(LENGTH cases n)
    math(EXPR count "${count} + ${n}")
  endforeach()
  set(${out} ${count} PARENT_SCOPE)
endfunction()

# The environment every test runs in.
set(TERVIK_TEST_ENVIRONMENT
  "LANG=ru_RU.UTF-8;LC_ALL=ru_RU.UTF-8;QT_QPA_PLATFORM=offscreen;QTWEBENGINE_DISABLE_SANDBOX=1;TERVIK_TEST_DATA=${TERVIK_SOURCE_DIR}/tests/data;TERVIK_BUILD_DIR=${CMAKE_BINARY_DIR}")

# Under the sanitizers the tests run with the options and the suppression file
# of cmake/sanitize/ (see the README there): the leaks that Qt WebEngine's own
# code allocated are suppressed by library (resolution=2: a leak is matched by
# the function that allocated it, not by every frame below); nothing of ours is.
if(TERVIK_SANITIZE)
  set(TERVIK_SANITIZE_DIR "${TERVIK_SOURCE_DIR}/cmake/sanitize")
  set(TERVIK_ASAN_OPTIONS "detect_leaks=1:abort_on_error=0:exitcode=${TERVIK_ASAN_EXITCODE}")
  list(APPEND TERVIK_TEST_ENVIRONMENT
    "ASAN_OPTIONS=${TERVIK_ASAN_OPTIONS}"
    "LSAN_OPTIONS=suppressions=${TERVIK_SANITIZE_DIR}/lsan.supp:print_suppressions=0:resolution=2:exitcode=${TERVIK_ASAN_EXITCODE}"
    "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1:exitcode=${TERVIK_UBSAN_EXITCODE}")
endif()

include("${CMAKE_CURRENT_LIST_DIR}/TervikLinkTable.cmake") # tervik_target_links

# Whether a target links Qt WebEngine, directly or through the libraries it links.
function(tervik_links_webengine target out)
  set(seen "")
  set(queue ${target})
  set(found FALSE)
  while(queue)
    list(POP_FRONT queue item)
    # Qt's imported targets are seen only in the folder that found them: the
    # name is enough.
    if(item MATCHES "^Qt6::WebEngine")
      set(found TRUE)
      break()
    endif()
    if(item IN_LIST seen OR NOT TARGET ${item})
      continue()
    endif()
    list(APPEND seen ${item})
    tervik_target_links(${item} links)
    # A program the tests run (tervik-tool) counts as linked.
    get_target_property(manual ${item} MANUALLY_ADDED_DEPENDENCIES)
    if(manual)
      list(APPEND links ${manual})
    endif()
    foreach(link IN LISTS links)
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" link "${link}")
      list(APPEND queue ${link})
    endforeach()
  endwhile()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# The environment of one test program: a program that loads Qt WebEngine runs
# without ASan's check of the size passed to delete, because WebEngine's own
# library frees objects with a size other than the one they were made with and
# ASan cannot suppress that report by library (its suppression file knows only
# interceptor and ODR reports). Every other check stays on in those programs,
# and every program without WebEngine keeps that check too.
# ENGINE_IN_CHILDREN: the program does not load WebEngine itself, only some of
# the programs it starts do; it keeps the check, and its tests give the option
# to those runs alone (tests/tools/toolrun.h).
function(tervik_test_environment target out)
  cmake_parse_arguments(ARG "ENGINE_IN_CHILDREN" "" "" ${ARGN})
  set(environment ${TERVIK_TEST_ENVIRONMENT})
  if(TERVIK_SANITIZE AND NOT ARG_ENGINE_IN_CHILDREN)
    tervik_links_webengine(${target} webengine)
    if(webengine)
      list(TRANSFORM environment REPLACE "^ASAN_OPTIONS=.*$" "ASAN_OPTIONS=${TERVIK_ASAN_OPTIONS}:new_delete_type_mismatch=0")
    endif()
  endif()
  set(${out} "${environment}" PARENT_SCOPE)
  # gtest_discover_tests (CMake 3.25) hands a list-valued ENVIRONMENT on as
  # separate property arguments, so a discovered test got only the first item:
  # the test program runs through `env` with the whole environment instead.
  set_target_properties(${target} PROPERTIES CROSSCOMPILING_EMULATOR "env;${environment}")
endfunction()

# tervik_add_tests(NAME SOURCES ... DEPS ... [RUNS programs] [ENGINE_IN_CHILDREN] [DATA] [COST n]): one GoogleTest program,
# its tests registered with CTest one by one. DATA: the tests read the
# installation tree, which is built before the program is linked. The sources
# are then compiled as a library of objects of their own, so that they compile
# while the installation tree (and the tool that makes it) is still being built.
# ENGINE_IN_CHILDREN: see tervik_test_environment.
# COST: the weight by which CTest starts the shuffled run before the others on
# a first run (later runs use the times CTest noted); the number of cases
# unless given, for a program whose cases are slow (page engine, processes).
function(tervik_add_tests name)
  cmake_parse_arguments(ARG "DATA;ENGINE_IN_CHILDREN" "COST" "SOURCES;DEPS;RUNS" ${ARGN})
  if(ARG_DATA)
    set(objects ${name}_objects)
    add_library(${objects} OBJECT ${ARG_SOURCES})
    add_executable(${name} $<TARGET_OBJECTS:${objects}>)
    add_dependencies(${name} tervik_data)
  else()
    set(objects ${name})
    add_executable(${name} ${ARG_SOURCES})
  endif()
  target_link_libraries(${objects} PRIVATE ${ARG_DEPS} tervik_testmain GTest::gtest GTest::gmock)
  target_compile_options(${objects} PRIVATE ${TERVIK_TEST_COMPILE_OPTIONS})
  target_precompile_headers(${objects} REUSE_FROM tervik_testmain)
  tervik_test_batches(tervik_testmain)
  tervik_test_batches(${objects})
  if(ARG_DATA)
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} tervik_testmain GTest::gtest GTest::gmock)
  endif()
  if(ARG_RUNS)
    add_dependencies(${name} ${ARG_RUNS})
  endif()
  if(ARG_ENGINE_IN_CHILDREN)
    tervik_test_environment(${name} environment ENGINE_IN_CHILDREN)
  else()
    tervik_test_environment(${name} environment)
  endif()
  if(NOT TERVIK_WHOLE_TEST_PROGRAMS)
    # A case's ceiling is the one scripts/test.sh gives (600 s), under the
    # sanitizers three times that: a sweep of the dictionary takes minutes there.
    # The ceiling stands first: the environment is a list that the discovery
    # passes on item by item.
    set(case_properties ENVIRONMENT "${environment}")
    if(TERVIK_SANITIZE)
      set(case_properties TIMEOUT 1800 ENVIRONMENT "${environment}")
    endif()
    gtest_discover_tests(${name}
      DISCOVERY_MODE PRE_TEST
      PROPERTIES ${case_properties}
      DISCOVERY_TIMEOUT 60)
  endif()
  # The whole program once more in one process, its tests in a shuffled order:
  # a test that leans on state another left behind (a global, a cache, a
  # folder) fails here while it passes alone. The tool's program runs every
  # subcommand as a process of its own and takes minutes on a loaded machine.
  add_test(NAME ${name}.shuffled
    COMMAND ${name} --gtest_shuffle --gtest_random_seed=${TERVIK_SHUFFLE_SEED})
  if(ARG_COST)
    set(cases ${ARG_COST})
  else()
    tervik_count_test_cases(cases ${ARG_SOURCES})
  endif()
  # The instrumented build runs several times slower (the sweeps of the
  # declension's program take most of their ceiling on a loaded machine): its
  # ceiling grows by the factor of the interface tests'.
  set(timeout 1500)
  if(TERVIK_SANITIZE)
    math(EXPR timeout "${timeout} * 3")
  endif()
  set_tests_properties(${name}.shuffled PROPERTIES ENVIRONMENT "${environment}" TIMEOUT ${timeout}
    COST ${cases})
endfunction()

# tervik_add_ui_tests(NAME SOURCES ... DEPS ... [TIMEOUT s] [DEFINITIONS ...]
# [CASE_BY_CASE]): one GoogleTest program whose tests need a widget application
# (tests/common/test_main_gui.cpp): offscreen, the page engine without its
# sandbox. CASE_BY_CASE: CTest runs its cases one by one even under
# TERVIK_WHOLE_TEST_PROGRAMS, for a program that does not yet pass whole.
function(tervik_add_ui_tests name)
  cmake_parse_arguments(ARG "CASE_BY_CASE" "TIMEOUT" "SOURCES;DEPS;DEFINITIONS" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 60)
  endif()
  if(TERVIK_SANITIZE)
    # The instrumented build runs the page engine several times slower.
    math(EXPR ARG_TIMEOUT "${ARG_TIMEOUT} * 3")
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} tervik_testmain_gui)
  target_compile_options(${name} PRIVATE ${TERVIK_UI_TEST_COMPILE_OPTIONS})
  if(ARG_DEFINITIONS)
    target_compile_definitions(${name} PRIVATE ${ARG_DEFINITIONS})
  endif()
  target_precompile_headers(${name} REUSE_FROM tervik_testmain_gui)
  tervik_test_batches(tervik_testmain_gui)
  tervik_test_batches(${name})
  tervik_test_environment(${name} environment)
  if(TERVIK_WHOLE_TEST_PROGRAMS AND NOT ARG_CASE_BY_CASE)
    # The whole program in one process, in its own order; its ceiling is the
    # shuffled runs' (which run larger programs), or more for a program whose
    # cases could take longer at a tenth of their own ceiling each.
    tervik_count_test_cases(cases ${ARG_SOURCES})
    math(EXPR timeout "${cases} * ${ARG_TIMEOUT} / 10")
    if(timeout LESS 1500)
      set(timeout 1500)
    endif()
    add_test(NAME ${name}.whole COMMAND ${name})
    # A page-engine case costs several headless ones: these start first.
    math(EXPR cost "${cases} * 4")
    set_tests_properties(${name}.whole PROPERTIES ENVIRONMENT "${environment}" TIMEOUT ${timeout}
      COST ${cost})
  else()
    gtest_discover_tests(${name}
      DISCOVERY_MODE PRE_TEST
      PROPERTIES
        ENVIRONMENT "${environment}"
        TIMEOUT ${ARG_TIMEOUT}
      DISCOVERY_TIMEOUT 60)
  endif()
endfunction()
