# The linker: lld (installed by scripts/install-deps.sh) links the test binaries several times
# faster than the default bfd, most of all with debug information. QV_LINKER empty, or a
# linker the compiler cannot use, keeps the compiler's default.
set(QV_LINKER "lld" CACHE STRING "Linker for -fuse-ld= (lld, mold, gold; empty: the compiler's default)")
if(NOT QV_LINKER STREQUAL "")
    include(CheckLinkerFlag)
    check_linker_flag(CXX "-fuse-ld=${QV_LINKER}" QV_LINKER_${QV_LINKER}_WORKS)
    if(QV_LINKER_${QV_LINKER}_WORKS)
        add_link_options("-fuse-ld=${QV_LINKER}")
    else()
        message(STATUS "Linking with the compiler's default linker: -fuse-ld=${QV_LINKER} does not work here")
    endif()
endif()
