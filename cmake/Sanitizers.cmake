# AddressSanitizer and UndefinedBehaviorSanitizer for the test build.
if(VREL_SANITIZE)
  set(VREL_SANITIZER_FLAGS -fsanitize=address,undefined -fno-omit-frame-pointer
      -fno-sanitize-recover=undefined)
  add_compile_options(${VREL_SANITIZER_FLAGS})
  add_link_options(${VREL_SANITIZER_FLAGS})
endif()

# The fuzz configuration: each fuzz target runs this long in ctest; a run of one target for
# longer is `<target> -max_total_time=600 <its corpus folder> <its seed folder>`, or this
# setting raised.
set(VREL_FUZZ_SECONDS 15 CACHE STRING "Seconds each fuzz target runs in ctest")
set(VREL_FUZZ_SEEDS ${CMAKE_BINARY_DIR}/fuzz-seeds)

# vrel_add_fuzzer(NAME SOURCES files... LIBS libs... [INSTRUMENT libs...] [SEEDS kind] [DICT file]):
# a libFuzzer target run briefly by ctest. The libraries under test (INSTRUMENT) are built
# with coverage feedback for the fuzzer. The run starts from the seeds that make_fuzz_seeds
# writes for the kind (the fuzz_seeds test) and the dictionary of the target's keywords; what
# it finds goes to NAME.corpus in the build folder, the seeds stay as they are.
function(vrel_add_fuzzer name)
  if(NOT VREL_FUZZ)
    return()
  endif()
  cmake_parse_arguments(ARG "" "SEEDS;DICT" "SOURCES;LIBS;INSTRUMENT" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  foreach(library IN LISTS ARG_INSTRUMENT)
    target_compile_options(${library} PRIVATE -fsanitize=fuzzer-no-link)
  endforeach()
  set(corpus ${CMAKE_CURRENT_BINARY_DIR}/${name}.corpus)
  file(MAKE_DIRECTORY ${corpus})
  set(options -max_total_time=${VREL_FUZZ_SECONDS} -timeout=5 -rss_limit_mb=2048 -print_final_stats=0)
  if(ARG_DICT)
    list(APPEND options -dict=${CMAKE_CURRENT_SOURCE_DIR}/${ARG_DICT})
  endif()
  set(folders ${corpus})
  if(ARG_SEEDS)
    list(APPEND folders ${VREL_FUZZ_SEEDS}/${ARG_SEEDS})
  endif()
  add_test(NAME ${name} COMMAND ${name} ${options} ${folders})
  set_tests_properties(${name} PROPERTIES LABELS fuzz TIMEOUT 120)
  if(ARG_SEEDS)
    set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED fuzz_seeds)
  endif()
endfunction()
