# Cross-building for 64-bit Windows with Debian's MinGW-w64 (the "posix"
# thread model, so std::thread and friends are there). Used by
# scripts/windows-core.sh; any other cross build can pass it as
# -DCMAKE_TOOLCHAIN_FILE.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(HALVERD_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${HALVERD_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${HALVERD_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${HALVERD_MINGW_TRIPLE}-windres)

# Headers, libraries and CMake packages come from the MinGW tree and the
# prefixes given in CMAKE_PREFIX_PATH (the cross-built GoogleTest), never
# from the build machine; programs (ccache, ninja) from the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${HALVERD_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)

# Self-contained programs: the C++ runtime and the thread library are linked
# in, so a test binary runs on any Windows (and under Wine) without MinGW's
# DLLs beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
