# ardent_module(NAME DIR [PUBLIC libs...] [PRIVATE libs...])
# A static library from every .cpp under DIR (an interface library while DIR holds none yet).
#
# Each module compiles against an include root of its own, build/include/NAME/, which holds links
# to DIR and to the folders of the modules it links, transitively, at their places under src/:
# "engine/core/world.h" resolves there for every module above engine_core, and an include of a
# module that is not linked (a higher layer, or a game folder above the includer's) fails to
# compile. Consumers get no include folders from a module: each has its own root.
function(ardent_module name dir)
    cmake_parse_arguments(ARG "" "" "PUBLIC;PRIVATE" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
    if(sources)
        add_library(${name} STATIC ${sources})
        target_link_libraries(${name} PUBLIC ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE})
    else()
        add_library(${name} INTERFACE)
        target_link_libraries(${name} INTERFACE ${ARG_PUBLIC})
    endif()
    file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR}/src ${dir})
    ardent_include_root(${name} ${folder} ${ARG_PUBLIC} ${ARG_PRIVATE})
endfunction()

# ardent_group(NAME modules...): an interface library that stands for several modules (the
# engine's, the game's), with the union of their folders.
function(ardent_group name)
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${ARGN})
    ardent_include_root(${name} "" ${ARGN})
endfunction()

# The folders a module may include are its own and its ardent dependencies'; other libraries
# (glm::glm, SDL2::SDL2, ...) bring their own include folders through CMake as usual.
function(ardent_include_root name folder)
    set(folders ${folder})
    foreach(dep ${ARGN})
        get_property(depFolders GLOBAL PROPERTY ARDENT_FOLDERS_${dep})
        list(APPEND folders ${depFolders})
    endforeach()
    list(REMOVE_DUPLICATES folders)
    set_property(GLOBAL PROPERTY ARDENT_FOLDERS_${name} ${folders})
    get_target_property(type ${name} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
        return()
    endif()
    set(root ${CMAKE_BINARY_DIR}/include/${name})
    file(REMOVE_RECURSE ${root})
    foreach(f ${folders})
        get_filename_component(parent ${root}/${f} DIRECTORY)
        file(MAKE_DIRECTORY ${parent})
        file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${f} ${root}/${f} SYMBOLIC)
    endforeach()
    target_include_directories(${name} PRIVATE ${root})
endfunction()

# ardent_tests(NAME DIR [LIBS libs...] [GL] [COST seconds])
# One GoogleTest binary from every .cpp under DIR, run headless (tests/support/headless_env.cpp).
# Tests may include any layer: their root is src/ itself.
# GL marks binaries that open a GL context: Mesa leaks a few bytes at exit, so their leak check is
# off (tests/support/gl_leaks.cpp). COST: about how long each of its tests runs, so that ctest
# starts the long ones first and a parallel run is not left waiting for them at its end.
function(ardent_tests name dir)
    cmake_parse_arguments(ARG "GL" "COST" "LIBS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
    if(NOT sources)
        return()
    endif()
    list(APPEND sources ${CMAKE_SOURCE_DIR}/tests/support/headless_env.cpp)
    if(ARG_GL)
        list(APPEND sources ${CMAKE_SOURCE_DIR}/tests/support/gl_leaks.cpp)
    endif()
    add_executable(${name} ${sources})
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
    if(ARG_COST)
        gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES COST ${ARG_COST})
    else()
        gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
    endif()
endfunction()

# ardent_archives(NAME FALLBACK libs...): NAME links the archives lib<lib>.a, in that order, with
# FALLBACK's include folders, where every one is installed (Debian's -dev packages ship them);
# otherwise NAME is FALLBACK. Each shared library a process loads costs its mapping, and is one
# more table that every later symbol lookup searches: the GL driver's, tens of thousands of them
# as the window opens, included.
function(ardent_archives name fallback)
    set(archives)
    foreach(lib ${ARGN})
        find_library(ARDENT_ARCHIVE_${lib} lib${lib}.a)
        if(NOT ARDENT_ARCHIVE_${lib})
            add_library(${name} INTERFACE)
            target_link_libraries(${name} INTERFACE ${fallback})
            return()
        endif()
        list(APPEND archives ${ARDENT_ARCHIVE_${lib}})
    endforeach()
    add_library(${name} INTERFACE)
    get_target_property(includes ${fallback} INTERFACE_INCLUDE_DIRECTORIES)
    if(includes)
        target_include_directories(${name} SYSTEM INTERFACE ${includes})
    endif()
    target_link_libraries(${name} INTERFACE ${archives} m)
endfunction()
