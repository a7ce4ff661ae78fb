# AddressSanitizer and UndefinedBehaviorSanitizer for the test build.
if(VREL_SANITIZE)
  set(VREL_SANITIZER_FLAGS -fsanitize=address,undefined -fno-omit-frame-pointer
      -fno-sanitize-recover=undefined)
  add_compile_options(${VREL_SANITIZER_FLAGS})
  add_link_options(${VREL_SANITIZER_FLAGS})
endif()

# vrel_add_fuzzer(NAME SOURCE LIBS...): a libFuzzer target run briefly by ctest.
function(vrel_add_fuzzer name source)
  if(NOT VREL_FUZZ)
    return()
  endif()
  add_executable(${name} ${source})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${name} PRIVATE ${ARGN})
  add_test(NAME ${name}
           COMMAND ${name} -max_total_time=20 -timeout=5 -rss_limit_mb=2048 -print_final_stats=0)
  set_tests_properties(${name} PROPERTIES LABELS fuzz TIMEOUT 120)
endfunction()
