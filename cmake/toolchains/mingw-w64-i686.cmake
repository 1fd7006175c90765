# Cross-building the released Windows program (32-bit: it runs on 32- and 64-bit Windows and,
# through x86 emulation, on ARM64) with Debian's MinGW-w64 (posix threads).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86)

set(_gelitora_mingw i686-w64-mingw32)
set(CMAKE_C_COMPILER ${_gelitora_mingw}-gcc-posix)
set(CMAKE_CXX_COMPILER ${_gelitora_mingw}-g++-posix)
set(CMAKE_RC_COMPILER ${_gelitora_mingw}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${_gelitora_mingw})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
