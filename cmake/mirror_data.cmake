# Mirrors a folder into another: copies what is new or changed and removes from the copy what the
# source no longer holds (a renamed or deleted level must not be played from an old copy).
# Entries of the copy named in KEEP (top-level names, ";"-separated) are left alone: what the
# build puts there itself, like the fonts.
#
#   cmake -DFROM=<source folder> -DTO=<copy> [-DKEEP=fonts] -P mirror_data.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT FROM OR NOT TO)
    message(FATAL_ERROR "mirror_data.cmake needs FROM and TO")
endif()
if(NOT IS_DIRECTORY "${FROM}")
    message(FATAL_ERROR "mirror_data.cmake: ${FROM} is not a folder")
endif()

file(GLOB_RECURSE sources LIST_DIRECTORIES false RELATIVE "${FROM}" "${FROM}/*")
foreach(rel IN LISTS sources)
    get_filename_component(folder "${TO}/${rel}" DIRECTORY)
    file(MAKE_DIRECTORY "${folder}")
    file(COPY_FILE "${FROM}/${rel}" "${TO}/${rel}" ONLY_IF_DIFFERENT)
endforeach()

if(IS_DIRECTORY "${TO}")
    file(GLOB_RECURSE copies LIST_DIRECTORIES false RELATIVE "${TO}" "${TO}/*")
    foreach(rel IN LISTS copies)
        string(REGEX REPLACE "/.*" "" top "${rel}")
        if(top IN_LIST KEEP)
            continue()
        endif()
        if(NOT EXISTS "${FROM}/${rel}")
            file(REMOVE "${TO}/${rel}")
        endif()
    endforeach()
    # Folders the source no longer has, once they are empty.
    file(GLOB_RECURSE folders LIST_DIRECTORIES true RELATIVE "${TO}" "${TO}/*")
    list(SORT folders ORDER DESCENDING)
    foreach(rel IN LISTS folders)
        string(REGEX REPLACE "/.*" "" top "${rel}")
        if(IS_DIRECTORY "${TO}/${rel}" AND NOT top IN_LIST KEEP AND NOT IS_DIRECTORY "${FROM}/${rel}")
            file(GLOB left "${TO}/${rel}/*")
            if(NOT left)
                file(REMOVE_RECURSE "${TO}/${rel}")
            endif()
        endif()
    endforeach()
endif()
