# qv_add_layer(<target> [DEPS <targets...>])
# Builds every .cpp below the calling folder into one static library.
# A layer without sources yet is an interface library, so the layers above it link alike.
function(qv_add_layer target)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS
        "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
    if(sources)
        add_library(${target} STATIC ${sources})
        target_include_directories(${target} PUBLIC "${PROJECT_SOURCE_DIR}")
        target_link_libraries(${target} PUBLIC ${ARG_DEPS})
    else()
        add_library(${target} INTERFACE)
        target_include_directories(${target} INTERFACE "${PROJECT_SOURCE_DIR}")
        target_link_libraries(${target} INTERFACE ${ARG_DEPS})
    endif()
endfunction()

# qv_compile_alone(<sources...>)
# In a tree that compiles in batches (QV_UNITY_BUILD), these sources of the calling folder's
# targets are compiled each alone: each defines a name at file scope (in an anonymous namespace,
# or a const) that another source of its library defines too.
function(qv_compile_alone)
    set_source_files_properties(${ARGN} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()
