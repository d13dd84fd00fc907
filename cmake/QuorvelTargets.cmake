# Helpers that give every folder the same shape: include/ holds the public headers, src/ the
# implementation, tests/ one GoogleTest program per file, benchmarks/ one Google Benchmark program.

# Precompiled-header hosts. Each is compiled once and reused by every target that names it, so a
# 2-core build parses OGRE, wxWidgets and TinyXML only once each.
set(QUORVEL_PCH_CORE_HEADERS
  <algorithm> <cstdint> <functional> <map> <memory> <set> <sstream> <string> <vector>
  <tinyxml.h>)
set(QUORVEL_PCH_OGRE_HEADERS ${QUORVEL_PCH_CORE_HEADERS} <Ogre.h>)
set(QUORVEL_PCH_WX_HEADERS ${QUORVEL_PCH_OGRE_HEADERS} <wx/wx.h> <wx/aui/aui.h> <wx/propgrid/propgrid.h>)

set(_quorvel_pch_dir "${CMAKE_CURRENT_LIST_DIR}")
function(_quorvel_pch_host name headers)
  add_library(${name} STATIC "${_quorvel_pch_dir}/pch.cpp")
  target_precompile_headers(${name} PRIVATE ${headers})
  target_compile_options(${name} PRIVATE -Winvalid-pch)
  target_link_libraries(${name} PUBLIC ${ARGN})
endfunction()
_quorvel_pch_host(quorvel_pch_core "${QUORVEL_PCH_CORE_HEADERS}" Quorvel::TinyXml)
_quorvel_pch_host(quorvel_pch_ogre "${QUORVEL_PCH_OGRE_HEADERS}" Quorvel::TinyXml Quorvel::Ogre)
_quorvel_pch_host(quorvel_pch_wx "${QUORVEL_PCH_WX_HEADERS}" Quorvel::TinyXml Quorvel::Ogre Quorvel::Wx)

# quorvel_use_pch(<target> <core|ogre|wx>): reuse one of the shared precompiled headers.
function(quorvel_use_pch target kind)
  if(kind)
    target_precompile_headers(${target} REUSE_FROM quorvel_pch_${kind})
    target_link_libraries(${target} PRIVATE quorvel_pch_${kind})
  endif()
endfunction()

# Adds every immediate sub-folder that has a CMakeLists.txt, so a new folder needs no edit above it.
function(quorvel_add_subfolders)
  file(GLOB children LIST_DIRECTORIES true "${CMAKE_CURRENT_SOURCE_DIR}/*")
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY "${child}" AND EXISTS "${child}/CMakeLists.txt")
      add_subdirectory("${child}")
    endif()
  endforeach()
endfunction()

# quorvel_library(<name> [SHARED] [PCH core|ogre|wx] [DEPENDS public-libs...] [PRIVATE_DEPENDS libs...])
function(quorvel_library name)
  cmake_parse_arguments(Q "SHARED" "PCH" "DEPENDS;PRIVATE_DEPENDS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/src/*.cpp")
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/include/*.h")
  if(Q_SHARED)
    add_library(${name} SHARED ${sources} ${headers})
  else()
    add_library(${name} STATIC ${sources} ${headers})
  endif()
  target_include_directories(${name} PUBLIC "${CMAKE_CURRENT_SOURCE_DIR}/include"
                                     PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}/src")
  target_link_libraries(${name} PUBLIC ${Q_DEPENDS} PRIVATE ${Q_PRIVATE_DEPENDS})
  quorvel_use_pch(${name} "${Q_PCH}")
  _quorvel_tests_of(${name} "${Q_PCH}")
  _quorvel_benchmarks_of(${name} "${Q_PCH}")
endfunction()

# quorvel_program(<name> [PCH core|ogre|wx] [DEPENDS libs...]): an executable from src/ in build/bin.
function(quorvel_program name)
  cmake_parse_arguments(Q "" "PCH" "DEPENDS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/src/*.cpp")
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}/src")
  target_link_libraries(${name} PRIVATE ${Q_DEPENDS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bin")
  quorvel_use_pch(${name} "${Q_PCH}")
endfunction()

# Each tests/*.cpp becomes one test program linked with the library; tests/support/*.cpp, when present,
# is shared by all of them. Test data sits in tests/data, named by QUORVEL_TEST_DATA_DIR.
function(_quorvel_tests_of lib pch)
  if(NOT QUORVEL_BUILD_TESTS)
    return()
  endif()
  set(dir "${CMAKE_CURRENT_SOURCE_DIR}/tests")
  file(GLOB test_sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  if(NOT test_sources)
    return()
  endif()
  file(GLOB support_sources CONFIGURE_DEPENDS "${dir}/support/*.cpp")
  set(support "")
  if(support_sources)
    set(support ${lib}_test_support)
    add_library(${support} STATIC ${support_sources})
    target_include_directories(${support} PUBLIC "${dir}/support")
    target_link_libraries(${support} PUBLIC ${lib} QuorvelTestSupport GTest::gtest GTest::gmock)
    target_compile_definitions(${support} PUBLIC QUORVEL_TEST_DATA_DIR="${dir}/data")
    quorvel_use_pch(${support} "${pch}")
  endif()
  foreach(source ${test_sources})
    get_filename_component(stem "${source}" NAME_WE)
    set(test ${lib}_${stem})
    add_executable(${test} "${source}")
    target_link_libraries(${test} PRIVATE ${lib} ${support} QuorvelTestSupport GTest::gtest_main GTest::gmock)
    target_compile_definitions(${test} PRIVATE QUORVEL_TEST_DATA_DIR="${dir}/data"
                                               QUORVEL_BINARY_DIR="${CMAKE_BINARY_DIR}")
    quorvel_use_pch(${test} "${pch}")
    gtest_discover_tests(${test} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                         WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}"
                         PROPERTIES LABELS "${lib}" TIMEOUT 300)
  endforeach()
endfunction()

# benchmarks/*.cpp become one Google Benchmark program; ctest runs it once, briefly, so it stays working.
function(_quorvel_benchmarks_of lib pch)
  if(NOT QUORVEL_BUILD_BENCHMARKS)
    return()
  endif()
  file(GLOB bench_sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/benchmarks/*.cpp")
  if(NOT bench_sources)
    return()
  endif()
  set(bench ${lib}_benchmarks)
  add_executable(${bench} ${bench_sources})
  target_link_libraries(${bench} PRIVATE ${lib} QuorvelTestSupport benchmark::benchmark_main)
  target_compile_definitions(${bench} PRIVATE QUORVEL_BINARY_DIR="${CMAKE_BINARY_DIR}")
  quorvel_use_pch(${bench} "${pch}")
  if(QUORVEL_BUILD_TESTS)
    add_test(NAME ${bench}.smoke COMMAND ${bench} --benchmark_min_time=0.01)
    set_tests_properties(${bench}.smoke PROPERTIES LABELS "benchmark" TIMEOUT 600)
  endif()
endfunction()
