# Warnings for every target of the project.
add_compile_options(-Wall -Wextra -Wshadow=local -Wformat=2 -Wno-format-nonliteral)
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  add_compile_options(-Wno-unknown-warning-option)
endif()
