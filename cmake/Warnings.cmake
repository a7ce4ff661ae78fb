# Warnings for every target of the project.
# Designated initializers leave the other members at their defaults on purpose.
add_compile_options(-Wall -Wextra -Wshadow=local -Wformat=2 -Wno-format-nonliteral -Wno-missing-field-initializers)
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  add_compile_options(-Wno-unknown-warning-option)
elseif(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # GCC 12 reports overlapping copies inside std::string's own operator+ that cannot happen.
  add_compile_options(-Wno-restrict)
endif()
