# Cross-building for 64-bit Windows with Debian's mingw-w64 compilers (posix threads, which
# std::thread and Qt need). Used for the libraries of the cache and for Tavorno itself.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TAVORNO_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TAVORNO_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TAVORNO_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${TAVORNO_MINGW}-windres)

# Libraries and headers only from the mingw sysroot and the prefixes the caller adds
# (the cache's libraries); programs such as moc come from the build machine.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${TAVORNO_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# One self-contained .exe per program: the C and C++ run-times and winpthread linked in,
# so nothing but Windows' own DLLs is needed beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
