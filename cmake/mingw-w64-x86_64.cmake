# Cross-building for 64-bit Windows with Debian's MinGW-w64 compilers. The
# -posix flavour is the one whose libstdc++ has std::thread and std::async.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

# Libraries built for Windows live under the cache prefix (Qt, SQLite, libpq)
# and the compiler's own sysroot; programs run during the build are Linux's.
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 ${STRIVOLA_WINDOWS_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
