# The compiler's warnings on the project's own code (every target below the
# folder that includes this file). Qt's and GoogleTest's headers come in as
# system headers, so their warnings are not shown.
#
# HALVERD_WERROR makes every warning an error: the scripts that build for
# ./test (scripts/build.sh, tsan.sh, windows-core.sh, windows-app.sh) turn it
# on, so that a warning fails the run; a build configured without it shows
# the warnings and goes on.
option(HALVERD_WERROR "Treat the compiler's warnings on the project's own code as errors" OFF)
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  add_compile_options(-Wall -Wextra -Wpedantic)
  if(HALVERD_WERROR)
    add_compile_options(-Werror)
  endif()
endif()
