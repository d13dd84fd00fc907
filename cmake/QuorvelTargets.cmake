# Helpers that give every folder the same shape: include/ holds the public headers, src/ the
# implementation, tests/ one GoogleTest program for the whole folder, benchmarks/ one Google Benchmark
# program.
#
# Every target is a unity build: its sources are compiled in batches of QUORVEL_UNITY_BATCH_SIZE files,
# one translation unit per batch. Loading a shared precompiled header costs a translation unit nearly as
# much as its own code, so batching halves a clean build. A file whose file-local names clash with a
# neighbour's is taken out of the batches with set_source_files_properties(<file> PROPERTIES
# SKIP_UNITY_BUILD_INCLUSION ON) in its folder; -DQUORVEL_UNITY_BUILD=OFF compiles file by file.
option(QUORVEL_UNITY_BUILD "Compile each target's sources in batches" ON)
option(QUORVEL_TESTS_ONE_BY_ONE "List every test on its own, those of programs that run whole too" OFF)
set(QUORVEL_UNITY_BATCH_SIZE 8 CACHE STRING "Source files per translation unit of a unity build")

# Product code builds without warnings at the project's level: with this option (on in the ordinary
# build) a warning in a library or program is an error. The sanitizer and fuzz builds keep warnings as
# warnings, as their instrumented code meets the compilers' flow analysis differently.
if(QUORVEL_SANITIZE OR QUORVEL_BUILD_FUZZERS)
  set(_quorvel_warnings_as_errors_default OFF)
else()
  set(_quorvel_warnings_as_errors_default ON)
endif()
option(QUORVEL_WARNINGS_AS_ERRORS "Fail the build on a warning in product code" ${_quorvel_warnings_as_errors_default})
function(_quorvel_no_warnings target)
  if(QUORVEL_WARNINGS_AS_ERRORS)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

function(_quorvel_batch target)
  set_target_properties(${target} PROPERTIES UNITY_BUILD ${QUORVEL_UNITY_BUILD}
                                             UNITY_BUILD_BATCH_SIZE ${QUORVEL_UNITY_BATCH_SIZE})
endfunction()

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
  # A precompiled header made without -pthread is refused in a target built with it (GTK's flags bring
  # it to every target that links wx, and with it _REENTRANT): every user of a shared header has it.
  target_compile_options(${name} PUBLIC -pthread)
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
  if(NOT sources)
    # A folder whose code has not been written yet still offers its headers.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${CMAKE_CURRENT_SOURCE_DIR}/include")
    target_link_libraries(${name} INTERFACE ${Q_DEPENDS})
    return()
  endif()
  if(Q_SHARED)
    add_library(${name} SHARED ${sources} ${headers})
  else()
    add_library(${name} STATIC ${sources} ${headers})
  endif()
  target_include_directories(${name} PUBLIC "${CMAKE_CURRENT_SOURCE_DIR}/include"
                                     PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}/src")
  target_link_libraries(${name} PUBLIC ${Q_DEPENDS} PRIVATE ${Q_PRIVATE_DEPENDS})
  quorvel_use_pch(${name} "${Q_PCH}")
  _quorvel_batch(${name})
  _quorvel_no_warnings(${name})
  _quorvel_tests_of(${name} "${Q_PCH}")
  _quorvel_benchmarks_of(${name} "${Q_PCH}")
endfunction()

# Every program of the sanitizer build keeps a few run-time modules mapped to the end, so that leak
# reports at exit speak only of memory nothing holds (see the file).
# Compiled once, outside the programs: a C source inside a target that reuses a C++ precompiled
# header makes CMake look for a C header that does not exist.
if(QUORVEL_SANITIZE)
  add_library(quorvel_keep_modules_mapped OBJECT "${CMAKE_CURRENT_LIST_DIR}/sanitize/KeepModulesMapped.c")
endif()
function(_quorvel_sanitized_program name)
  if(QUORVEL_SANITIZE)
    target_sources(${name} PRIVATE $<TARGET_OBJECTS:quorvel_keep_modules_mapped>)
    target_link_libraries(${name} PRIVATE ${CMAKE_DL_LIBS})
    # OGRE calls dlclose from its own library: the program's must be the one it finds.
    target_link_options(${name} PRIVATE -Wl,--export-dynamic-symbol=dlclose)
  endif()
endfunction()

# quorvel_program(<name> [PCH core|ogre|wx] [DEPENDS libs...]): an executable from src/ in build/bin.
function(quorvel_program name)
  cmake_parse_arguments(Q "" "PCH" "DEPENDS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/src/*.cpp")
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}/src")
  target_link_libraries(${name} PRIVATE ${Q_DEPENDS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bin")
  _quorvel_sanitized_program(${name})
  quorvel_use_pch(${name} "${Q_PCH}")
  _quorvel_batch(${name})
  _quorvel_no_warnings(${name})
endfunction()

# All tests/*.cpp of a folder become one test program, <library>_tests, linked with the library and
# with tests/support/*.cpp, when present; ctest still lists and runs every test on its own. A file
# whose tests need a global environment registers it with QuorvelTest::AddFileEnvironment, so that it is
# set up only for that file's tests. Test data sits in tests/data, named by QUORVEL_TEST_DATA_DIR; the
# built programs and samples sit under QUORVEL_BINARY_DIR.
function(_quorvel_tests_of lib pch)
  if(NOT QUORVEL_BUILD_TESTS)
    return()
  endif()
  set(dir "${CMAKE_CURRENT_SOURCE_DIR}/tests")
  file(GLOB test_sources CONFIGURE_DEPENDS "${dir}/*.cpp")
  if(NOT test_sources)
    return()
  endif()
  set(locations QUORVEL_TEST_DATA_DIR="${dir}/data" QUORVEL_BINARY_DIR="${CMAKE_BINARY_DIR}")
  file(GLOB support_sources CONFIGURE_DEPENDS "${dir}/support/*.cpp")
  set(support "")
  if(support_sources)
    # A library of its own, so that another folder's tests can use it too.
    set(support ${lib}_test_support)
    add_library(${support} STATIC ${support_sources})
    target_include_directories(${support} PUBLIC "${dir}/support")
    target_link_libraries(${support} PUBLIC ${lib} QuorvelTestSupport GTest::gtest GTest::gmock)
    # Private: another folder's tests that use this support keep their own data folder.
    target_compile_definitions(${support} PRIVATE ${locations})
    quorvel_use_pch(${support} "${pch}")
    _quorvel_batch(${support})
  endif()
  set(test ${lib}_tests)
  add_executable(${test} ${test_sources})
  target_link_libraries(${test} PRIVATE ${lib} ${support} QuorvelTestSupport GTest::gtest_main GTest::gmock)
  target_compile_definitions(${test} PRIVATE ${locations})
  _quorvel_sanitized_program(${test})
  quorvel_use_pch(${test} "${pch}")
  _quorvel_batch(${test})
  # A folder whose tests drive windows on a screen sets QUORVEL_TESTS_RUN_WHOLE: ctest runs its program
  # whole, as one test, so a start they share (an application they all drive) is made once; on an X
  # server of its own at the least screen the tests must hold on, where no other program's window takes
  # their clicks or covers what they read; and on two processors with other load beside it, so that
  # every run shows they wait for events, not for time. It starts first, being the longest.
  # -DQUORVEL_TESTS_ONE_BY_ONE=ON lists these tests one by one too, to run each in a process of its own.
  if(QUORVEL_TESTS_RUN_WHOLE AND NOT QUORVEL_TESTS_ONE_BY_ONE)
    add_test(NAME ${test}
             COMMAND "${CMAKE_SOURCE_DIR}/scripts/under-load.sh" "${CMAKE_SOURCE_DIR}/scripts/own-display.sh" 1280x1024
                     env GDK_BACKEND=x11 $<TARGET_FILE:${test}>
             WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}")
    set_tests_properties(${test} PROPERTIES LABELS "${lib}" TIMEOUT 1800 COST 1000)
    return()
  endif()
  # A folder whose tests act as a person at the shared display sets QUORVEL_TESTS_RUN_ALONE: the pointer,
  # the keys and the top of the screen are the display's, so another test's window would take their clicks.
  set(alone "")
  if(QUORVEL_TESTS_RUN_ALONE)
    set(alone RUN_SERIAL TRUE)
  endif()
  gtest_discover_tests(${test} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                       WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}"
                       PROPERTIES LABELS "${lib}" TIMEOUT 300 ${alone})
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
  _quorvel_batch(${bench})
  if(QUORVEL_BUILD_TESTS)
    add_test(NAME ${bench}.smoke COMMAND ${bench} --benchmark_min_time=0.01)
    set_tests_properties(${bench}.smoke PROPERTIES LABELS "benchmark" TIMEOUT 600)
  endif()
endfunction()

# Every program and shared library carries one version record with the project's version (the
# stand-in of a version resource, see Platform/Win32): one small generated object, compiled once and
# linked into each binary when the whole tree has been read.
foreach(part MAJOR MINOR PATCH TWEAK)
  set(_quorvel_version_${part} "${PROJECT_VERSION_${part}}")
  if(_quorvel_version_${part} STREQUAL "")
    set(_quorvel_version_${part} 0)
  endif()
endforeach()
math(EXPR QUORVEL_VERSION_MS "(${_quorvel_version_MAJOR} << 16) | ${_quorvel_version_MINOR}")
math(EXPR QUORVEL_VERSION_LS "(${_quorvel_version_PATCH} << 16) | ${_quorvel_version_TWEAK}")
configure_file("${_quorvel_pch_dir}/QuorvelVersionRecord.c.in" "${CMAKE_BINARY_DIR}/generated/QuorvelVersionRecord.c" @ONLY)
add_library(quorvel_version_record OBJECT "${CMAKE_BINARY_DIR}/generated/QuorvelVersionRecord.c")

function(_quorvel_embed_version_records dir)
  get_property(targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(EXECUTABLE|SHARED_LIBRARY|MODULE_LIBRARY)$")
      target_sources(${target} PRIVATE $<TARGET_OBJECTS:quorvel_version_record>)
    endif()
  endforeach()
  get_property(subdirectories DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
  foreach(subdirectory ${subdirectories})
    _quorvel_embed_version_records("${subdirectory}")
  endforeach()
endfunction()
cmake_language(DEFER CALL _quorvel_embed_version_records "${CMAKE_SOURCE_DIR}")

# quorvel_fuzz_target(<library> <source> [LIBRARIES libs...]): <library>_fuzzer, a libFuzzer program
# with QUORVEL_BUILD_FUZZERS (clang), otherwise a program that replays the saved corpus in fuzz/corpus,
# which ctest runs as <library>_fuzz_corpus so the target keeps building and passing.
set(_quorvel_fuzz_support_dir "${CMAKE_CURRENT_LIST_DIR}/../TestSupport/fuzz")
set(_quorvel_corpus_replay "${_quorvel_fuzz_support_dir}/CorpusReplay.cpp")
function(quorvel_fuzz_target lib source)
  cmake_parse_arguments(Q "" "" "LIBRARIES" ${ARGN})
  set(name ${lib}_fuzzer)
  file(GLOB corpus CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/fuzz/corpus/*")
  if(QUORVEL_BUILD_FUZZERS)
    add_executable(${name} "${source}")
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  else()
    add_executable(${name} "${source}" "${_quorvel_corpus_replay}")
    if(QUORVEL_BUILD_TESTS AND corpus)
      add_test(NAME ${lib}_fuzz_corpus COMMAND ${name} ${corpus})
      set_tests_properties(${lib}_fuzz_corpus PROPERTIES LABELS "${lib}" TIMEOUT 300)
    endif()
  endif()
  target_link_libraries(${name} PRIVATE ${lib} ${Q_LIBRARIES})
  target_include_directories(${name} PRIVATE "${_quorvel_fuzz_support_dir}")
endfunction()

# Each target depends only on targets below it: the project's targets and the links between them form
# no cycle. A link that closes one fails the configuration, naming the targets around it.
function(_quorvel_collect_targets dir out)
  get_property(targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirectories DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
  foreach(subdirectory ${subdirectories})
    _quorvel_collect_targets("${subdirectory}" more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# The project's targets a target links, directly.
function(_quorvel_linked_targets target out)
  get_target_property(type ${target} TYPE)
  set(property LINK_LIBRARIES)
  if(type STREQUAL "INTERFACE_LIBRARY")
    set(property INTERFACE_LINK_LIBRARIES)
  endif()
  get_target_property(links ${target} ${property})
  set(linked "")
  foreach(link ${links})
    string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" link "${link}")
    if(TARGET "${link}")
      get_target_property(imported "${link}" IMPORTED)
      if(NOT imported)
        list(APPEND linked "${link}")
      endif()
    endif()
  endforeach()
  set(${out} ${linked} PARENT_SCOPE)
endfunction()

function(_quorvel_visit target path)
  get_property(state GLOBAL PROPERTY _quorvel_layer_${target})
  if(state STREQUAL "done")
    return()
  endif()
  if(state STREQUAL "open")
    list(FIND path ${target} start)
    list(SUBLIST path ${start} -1 cycle)
    string(REPLACE ";" " -> " cycle "${cycle};${target}")
    message(FATAL_ERROR "These targets depend on each other, so none of them is below the others: ${cycle}")
  endif()
  set_property(GLOBAL PROPERTY _quorvel_layer_${target} open)
  _quorvel_linked_targets(${target} linked)
  foreach(next ${linked})
    _quorvel_visit(${next} "${path};${target}")
  endforeach()
  set_property(GLOBAL PROPERTY _quorvel_layer_${target} done)
endfunction()

function(_quorvel_check_layers)
  _quorvel_collect_targets("${CMAKE_SOURCE_DIR}" targets)
  foreach(target ${targets})
    _quorvel_visit(${target} "")
  endforeach()
endfunction()
cmake_language(DEFER CALL _quorvel_check_layers)
