# Builds for 64-bit ARM Linux with Debian's cross compiler, against the sysroot that tools/arm64-sysroot
# makes in build/aarch64, and runs the programs under the user-mode emulator.

set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)

get_filename_component(QUAZEL_SYSROOT ${CMAKE_CURRENT_LIST_DIR}/../build/aarch64/sysroot ABSOLUTE)
set(CMAKE_SYSROOT ${QUAZEL_SYSROOT})
set(CMAKE_FIND_ROOT_PATH ${QUAZEL_SYSROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L ${QUAZEL_SYSROOT})

set(ENV{PKG_CONFIG_SYSROOT_DIR} ${QUAZEL_SYSROOT})
set(ENV{PKG_CONFIG_LIBDIR}
    ${QUAZEL_SYSROOT}/usr/lib/aarch64-linux-gnu/pkgconfig:${QUAZEL_SYSROOT}/usr/share/pkgconfig)

# Java's classes are built by the machine's compiler, and run on the sysroot's virtual machine. JNI's
# headers are the same on every processor.
set(QUAZEL_SYSROOT_JVM ${QUAZEL_SYSROOT}/usr/lib/jvm/java-17-openjdk-arm64)
set(JAVA_JVM_LIBRARY ${QUAZEL_SYSROOT_JVM}/lib/server/libjvm.so CACHE FILEPATH "")
set(JAVA_INCLUDE_PATH /usr/lib/jvm/default-java/include CACHE PATH "")
set(JAVA_INCLUDE_PATH2 /usr/lib/jvm/default-java/include/linux CACHE PATH "")
set(JAVA_AWT_INCLUDE_PATH /usr/lib/jvm/default-java/include CACHE PATH "")
