# tervik_add_library(NAME DIR DEPS ...)
# A static library made of every .cpp in DIR (headless part; the folder's
# ui/ subfolder is left out). Precompiled Qt headers keep the build fast.
function(tervik_add_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;SOURCES_GLOB" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  if(NOT srcs)
    set(srcs "${TERVIK_SOURCE_DIR}/cmake/empty.cpp")
  endif()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC "${TERVIK_SOURCE_DIR}" "${TERVIK_GENERATED_DIR}")
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  target_precompile_headers(${name} PRIVATE "${TERVIK_SOURCE_DIR}/cmake/pch_core.h")
endfunction()

# tervik_add_tests(NAME DEPS ...): one GoogleTest program of every .cpp in the
# current folder, its tests registered with CTest one by one.
function(tervik_add_tests name)
  cmake_parse_arguments(ARG "GUI" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} tervik_testmain GTest::gtest GTest::gmock)
  target_precompile_headers(${name} REUSE_FROM tervik_testmain)
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT
      "LANG=ru_RU.UTF-8;LC_ALL=ru_RU.UTF-8;QT_QPA_PLATFORM=offscreen;QTWEBENGINE_DISABLE_SANDBOX=1;TERVIK_TEST_DATA=${TERVIK_SOURCE_DIR}/tests/data;TERVIK_BUILD_DIR=${CMAKE_BINARY_DIR}"
    DISCOVERY_TIMEOUT 60)
endfunction()

# tervik_add_ui_library(NAME DEPS ...): the interface part of a folder (its ui/
# subfolder, widgets allowed); call it from the folder's CMakeLists.txt.
function(tervik_add_ui_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/ui/*.cpp")
  if(NOT srcs)
    return()
  endif()
  add_library(${name} STATIC ${srcs})
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
  target_include_directories(${name} PUBLIC "${TERVIK_SOURCE_DIR}")
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} Qt6::Widgets)
endfunction()

# tervik_add_ui_tests(NAME DEPS ...): one GoogleTest program of every .cpp in
# the current folder that needs a widget application (tests/common/
# test_main_gui.cpp): offscreen, the page engine without its sandbox.
function(tervik_add_ui_tests name)
  cmake_parse_arguments(ARG "" "TIMEOUT" "DEPS;DEFINITIONS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  if(NOT srcs)
    return()
  endif()
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 60)
  endif()
  find_package(Qt6 REQUIRED COMPONENTS Test)
  add_executable(${name} ${srcs}
    "${TERVIK_SOURCE_DIR}/tests/common/test_main_gui.cpp"
    "${TERVIK_SOURCE_DIR}/tests/common/testenv.cpp")
  target_include_directories(${name} PRIVATE "${TERVIK_SOURCE_DIR}" "${TERVIK_SOURCE_DIR}/tests")
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} tervik_platform Qt6::Widgets Qt6::Test GTest::gtest GTest::gmock)
  if(ARG_DEFINITIONS)
    target_compile_definitions(${name} PRIVATE ${ARG_DEFINITIONS})
  endif()
  target_precompile_headers(${name} PRIVATE "${TERVIK_SOURCE_DIR}/cmake/pch_core.h" <gtest/gtest.h>)
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES
      ENVIRONMENT "LANG=ru_RU.UTF-8;LC_ALL=ru_RU.UTF-8;QT_QPA_PLATFORM=offscreen;QTWEBENGINE_DISABLE_SANDBOX=1;TERVIK_TEST_DATA=${TERVIK_SOURCE_DIR}/tests/data;TERVIK_BUILD_DIR=${CMAKE_BINARY_DIR}"
      TIMEOUT ${ARG_TIMEOUT}
    DISCOVERY_TIMEOUT 60)
endfunction()
