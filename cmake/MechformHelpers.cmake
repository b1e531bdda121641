# mf_library(NAME SOURCES ... [DEPS ...]) declares one engine or game folder as a static library.
function(mf_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# mf_test(NAME SOURCES ... [DEPS ...]) builds one GoogleTest program and registers its cases with ctest.
function(mf_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()

# mf_bench(NAME SOURCES ... [DEPS ...]) builds one Google Benchmark program.
function(mf_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
  set_property(GLOBAL APPEND PROPERTY MF_BENCHMARKS ${name})
endfunction()

# mf_game_library(NAME SOURCES ... [DEPS ...]) declares one folder of game behaviours. Behaviours are
# found by name from scene files, and no code may name them, so every game library is linked whole
# (mf_link_game) rather than object by object.
function(mf_game_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} mf_core mf_reflect)
  set_property(GLOBAL APPEND PROPERTY MF_GAME_LIBRARIES ${name})
endfunction()

# Links every game library into `target`, whole. Call it after all game folders are added.
function(mf_link_game target)
  get_property(libs GLOBAL PROPERTY MF_GAME_LIBRARIES)
  foreach(lib IN LISTS libs)
    target_link_libraries(${target} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${lib}>")
  endforeach()
endfunction()
