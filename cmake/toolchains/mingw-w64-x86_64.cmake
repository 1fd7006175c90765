# Cross-building the Windows program with Debian's MinGW-w64 (posix threads): the compilers,
# the resource compiler and where the Windows headers and libraries live.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(_gelitora_mingw x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${_gelitora_mingw}-gcc-posix)
set(CMAKE_CXX_COMPILER ${_gelitora_mingw}-g++-posix)
set(CMAKE_RC_COMPILER ${_gelitora_mingw}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${_gelitora_mingw})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
