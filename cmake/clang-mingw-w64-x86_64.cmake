# Cross-compiling Quorvel for 64-bit Windows with clang and lld, on the headers and libraries of
# the MinGW-w64 GCC (posix threads) that the windows preset uses: a second compiler over the same
# sources and runtime. Linked statically, tests under Wine. The options that find GCC's files are
# in clang-mingw-w64-x86_64.cfg beside this file.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CMAKE_C_COMPILER clang)
set(CMAKE_C_COMPILER_TARGET x86_64-w64-windows-gnu)
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_CXX_COMPILER_TARGET x86_64-w64-windows-gnu)
set(CMAKE_RC_COMPILER llvm-windres-14)

set(CMAKE_C_FLAGS_INIT "--config ${CMAKE_CURRENT_LIST_DIR}/clang-mingw-w64-x86_64.cfg")
set(CMAKE_CXX_FLAGS_INIT "--config ${CMAKE_CURRENT_LIST_DIR}/clang-mingw-w64-x86_64.cfg")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fuse-ld=lld -static")

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-exec)
