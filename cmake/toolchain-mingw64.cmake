# Cross-compiling for 64-bit Windows with Debian's mingw-w64 (posix thread model).
# KOLVARA_WINDOWS_QT names the prefix of a Qt built for Windows (scripts/windows.sh makes one).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(_mingw x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${_mingw}-gcc-posix)
set(CMAKE_CXX_COMPILER ${_mingw}-g++-posix)
set(CMAKE_RC_COMPILER ${_mingw}-windres)
set(CMAKE_AR ${_mingw}-ar CACHE FILEPATH "")
set(CMAKE_RANLIB ${_mingw}-ranlib CACHE FILEPATH "")

list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES KOLVARA_WINDOWS_QT)
set(CMAKE_FIND_ROOT_PATH /usr/${_mingw})
if(KOLVARA_WINDOWS_QT)
    list(APPEND CMAKE_FIND_ROOT_PATH ${KOLVARA_WINDOWS_QT})
    list(APPEND CMAKE_PREFIX_PATH ${KOLVARA_WINDOWS_QT})
endif()
# Programs (moc, rcc, uic) run on the build machine; headers and libraries are Windows ones.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
