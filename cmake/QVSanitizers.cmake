# The sanitizers of a build tree, applied to everything the tree compiles and links:
# "address,undefined" (LeakSanitizer comes with AddressSanitizer), "address", "undefined",
# or "thread", which cannot be combined with the others.
if(NOT QV_SANITIZE STREQUAL "")
    string(REPLACE "," ";" sanitizers "${QV_SANITIZE}")
    foreach(s IN LISTS sanitizers)
        if(NOT s MATCHES "^(address|undefined|thread)$")
            message(FATAL_ERROR "QV_SANITIZE is a comma-separated list of address, undefined and thread: ${QV_SANITIZE}")
        endif()
    endforeach()
    if("thread" IN_LIST sanitizers AND NOT QV_SANITIZE STREQUAL "thread")
        message(FATAL_ERROR "ThreadSanitizer cannot be combined with another sanitizer: ${QV_SANITIZE}")
    endif()
    add_compile_options(-fsanitize=${QV_SANITIZE} -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${QV_SANITIZE})
    if("address" IN_LIST sanitizers)
        # Every test runs in a process of its own: a position-independent executable of this
        # size spends a third of its start-up relocating its pointers, one at a fixed address
        # none. (ThreadSanitizer keeps the default: it expects a position-independent one.)
        string(APPEND CMAKE_EXE_LINKER_FLAGS " -no-pie")
    endif()
    if("undefined" IN_LIST sanitizers)
        # Every report fails the test that caused it.
        add_compile_options(-fno-sanitize-recover=all)
    endif()
endif()

# libFuzzer: clang only. Everything the tree compiles carries the coverage instrumentation
# that guides libFuzzer (the code under test above all); the fuzz targets link libFuzzer's
# main (tests/CMakeLists.txt). The instrumentation's callbacks come from the sanitizer
# runtime, so the tree needs a sanitizer too.
if(QV_LIBFUZZER)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "QV_LIBFUZZER needs clang (CMAKE_CXX_COMPILER=clang++)")
    endif()
    if(QV_SANITIZE STREQUAL "")
        message(FATAL_ERROR "QV_LIBFUZZER needs a sanitizer (QV_SANITIZE=address,undefined)")
    endif()
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()
