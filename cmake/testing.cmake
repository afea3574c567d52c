# Test helpers: GoogleTest from /usr/src/googletest, one executable a module,
# and libFuzzer harnesses for the fuzz build.

function(tn_setup_googletest)
  if(TARGET gtest)
    return()
  endif()
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
  set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
  if(EXISTS /usr/src/googletest/CMakeLists.txt)
    add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  else()
    message(FATAL_ERROR "GoogleTest sources not found in /usr/src/googletest: run scripts/setup.sh")
  endif()
endfunction()

# Every test carries one label, which scripts/test.sh selects by:
#   unit    a test program or a short scripted check, no screen
#   replay  the scripted dump runs with their recorded frames
#   gui     runs under Wine on a virtual screen (Xvfb)
#   fuzz    a libFuzzer harness (fuzz build only)
#   soak    randomised trials (the kill-during-save series; the long runs are
#           scripts/soak.sh and scripts/kill_trials.sh)
# tn_add_gtest(NAME SOURCES a.cpp b.cpp LIBS lib1 lib2 [LABELS l])
# The label is unit unless LABELS names another. Under the MinGW build the
# test runs through Wine (CMAKE_CROSSCOMPILING_EMULATOR).
function(tn_add_gtest name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} gmock gtest_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "TN_TEST_TMP=${CMAKE_CURRENT_BINARY_DIR}/tmp/${name}")
  if(NOT T_LABELS)
    set(T_LABELS unit)
  endif()
  set_tests_properties(${name} PROPERTIES LABELS "${T_LABELS}")
  file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/tmp/${name})
endfunction()

# tn_add_fuzzer(NAME SOURCES a.cpp LIBS lib1 [CORPUS dir])
# Built only with TN_FUZZ=ON (clang); each harness runs for TN_FUZZ_SECONDS as a test.
if(TN_FUZZ AND NOT TARGET fuzzers)
  add_custom_target(fuzzers)
endif()
function(tn_add_fuzzer name)
  if(NOT TN_FUZZ)
    return()
  endif()
  cmake_parse_arguments(F "" "CORPUS" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${F_SOURCES})
  target_link_libraries(${name} PRIVATE ${F_LIBS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  add_dependencies(fuzzers ${name})
  set(work ${CMAKE_CURRENT_BINARY_DIR}/fuzz/${name})
  file(MAKE_DIRECTORY ${work}/corpus)
  set(corpus ${work}/corpus)
  if(F_CORPUS)
    set(corpus ${corpus} ${F_CORPUS})
  endif()
  add_test(NAME ${name}
    COMMAND ${name} -max_total_time=${TN_FUZZ_SECONDS} -print_final_stats=1 ${corpus}
    WORKING_DIRECTORY ${work})
  set_tests_properties(${name} PROPERTIES LABELS fuzz
    ENVIRONMENT "UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1;ASAN_OPTIONS=halt_on_error=1:abort_on_error=1")
endfunction()
