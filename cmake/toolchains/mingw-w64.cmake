# Cross-building for Windows with Debian's MinGW-w64 compilers. The target
# processor comes from AMPLIQ_MINGW_ARCH (x86_64 or i686). Programs are linked
# with a static run time so that each .exe runs alone, and run here under
# Wine (tests, test discovery).
set(CMAKE_SYSTEM_NAME Windows)
if(NOT AMPLIQ_MINGW_ARCH)
  set(AMPLIQ_MINGW_ARCH x86_64)
endif()
set(CMAKE_SYSTEM_PROCESSOR ${AMPLIQ_MINGW_ARCH})
set(_triplet ${AMPLIQ_MINGW_ARCH}-w64-mingw32)

# The POSIX thread model: the standard library's threads and mutexes work.
set(CMAKE_C_COMPILER ${_triplet}-gcc-posix)
set(CMAKE_CXX_COMPILER ${_triplet}-g++-posix)
set(CMAKE_RC_COMPILER ${_triplet}-windres)

# 32-bit x86 computes doubles on the x87 unless told otherwise, rounding twice;
# SSE2 rounds once as on x86-64, and every Windows that runs today has it.
# There GCC 12 also warns falsely (-Wrestrict) about "text" + std::string
# inside the standard library; the 64-bit builds keep the warning.
if(AMPLIQ_MINGW_ARCH STREQUAL "i686")
  set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse")
  set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse -Wno-restrict")
endif()

set(CMAKE_FIND_ROOT_PATH /usr/${_triplet})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# Header-only packages of the build machine (nlohmann_json) are usable.
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# Debian's wine command starts every program with the 32-bit loader when
# wine32 is installed, which fails where the kernel runs no 32-bit programs;
# 64-bit programs go straight to the 64-bit loader.
find_program(AMPLIQ_WINE64 wine64 PATHS /usr/lib/wine NO_DEFAULT_PATH)
if(AMPLIQ_MINGW_ARCH STREQUAL "x86_64" AND AMPLIQ_WINE64)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${AMPLIQ_WINE64})
else()
  set(CMAKE_CROSSCOMPILING_EMULATOR wine)
endif()
