# A build for another processor with Debian's cross compiler, against a
# sysroot of that processor's Debian -dev packages, its programs run under
# qemu's user emulation. scripts/cross-test.sh makes the sysroot and passes:
#   DUX_CROSS_TRIPLE   the GNU triple, e.g. s390x-linux-gnu
#   DUX_CROSS_SYSROOT  the sysroot
#   DUX_CROSS_QEMU     the emulator, e.g. qemu-s390x-static
set(CMAKE_SYSTEM_NAME Linux)
string(REGEX REPLACE "-.*" "" CMAKE_SYSTEM_PROCESSOR "${DUX_CROSS_TRIPLE}")
# Read again for every try_compile project, which sees only these.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES DUX_CROSS_TRIPLE DUX_CROSS_SYSROOT
     DUX_CROSS_QEMU)

set(CMAKE_C_COMPILER ${DUX_CROSS_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${DUX_CROSS_TRIPLE}-g++)
set(CMAKE_SYSROOT ${DUX_CROSS_SYSROOT})
set(CMAKE_FIND_ROOT_PATH ${DUX_CROSS_SYSROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_LIBRARY_ARCHITECTURE ${DUX_CROSS_TRIPLE})
set(CMAKE_CROSSCOMPILING_EMULATOR ${DUX_CROSS_QEMU} -L ${DUX_CROSS_SYSROOT})
# GCC notes, at every std::map or std::vector iterator passed by value, that
# 32-bit ARM passed such arguments differently before GCC 7.1: nothing this
# build can act on.
if(CMAKE_SYSTEM_PROCESSOR STREQUAL "arm")
  set(CMAKE_CXX_FLAGS_INIT "-Wno-psabi")
endif()

# pkg-config answers for the sysroot's libraries, with the sysroot in front
# of every path it gives.
set(ENV{PKG_CONFIG_DIR} "")
set(ENV{PKG_CONFIG_LIBDIR}
    "${DUX_CROSS_SYSROOT}/usr/lib/${DUX_CROSS_TRIPLE}/pkgconfig:${DUX_CROSS_SYSROOT}/usr/share/pkgconfig")
set(ENV{PKG_CONFIG_SYSROOT_DIR} ${DUX_CROSS_SYSROOT})
