# The data folder mirrors assets/ at every build: a new file appears, a changed one is copied
# again, a renamed or deleted one is gone from the copy (folders too), and a kept entry stays.
#
#   cmake -DMIRROR=<cmake/mirror_data.cmake> -DWORK=<scratch folder> -P mirror_data_test.cmake
cmake_minimum_required(VERSION 3.25)
set(from "${WORK}/assets")
set(to "${WORK}/data")
file(REMOVE_RECURSE "${WORK}")
file(WRITE "${from}/levels/01-a.json" "a")
file(WRITE "${from}/levels/02-b.json" "b")
file(WRITE "${from}/levels/runner/01-r.json" "r")
file(WRITE "${from}/levels/old/01-o.json" "o")
file(WRITE "${to}/fonts/font.otf" "font")

function(mirror)
    execute_process(COMMAND ${CMAKE_COMMAND} -DFROM=${from} -DTO=${to} -DKEEP=fonts -P ${MIRROR}
                    RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "the mirror failed")
    endif()
endfunction()

function(expect_files)
    file(GLOB_RECURSE found LIST_DIRECTORIES false RELATIVE "${to}" "${to}/*")
    list(SORT found)
    set(wanted ${ARGN})
    list(SORT wanted)
    if(NOT found STREQUAL wanted)
        message(FATAL_ERROR "the data folder holds\n  ${found}\nbut should hold\n  ${wanted}")
    endif()
endfunction()

function(expect_text file text)
    file(READ "${to}/${file}" got)
    if(NOT got STREQUAL text)
        message(FATAL_ERROR "${file} holds \"${got}\", not \"${text}\"")
    endif()
endfunction()

mirror()
expect_files(fonts/font.otf levels/01-a.json levels/02-b.json levels/runner/01-r.json levels/old/01-o.json)

# A rename, a deletion, an edit and a removed folder.
file(RENAME "${from}/levels/02-b.json" "${from}/levels/03-b.json")
file(REMOVE "${from}/levels/runner/01-r.json")
file(REMOVE_RECURSE "${from}/levels/old")
file(WRITE "${from}/levels/01-a.json" "a, edited")
mirror()
expect_files(fonts/font.otf levels/01-a.json levels/03-b.json)
expect_text(levels/01-a.json "a, edited")
expect_text(levels/03-b.json "b")
if(IS_DIRECTORY "${to}/levels/old")
    message(FATAL_ERROR "the removed folder levels/old is still in the data folder")
endif()
file(REMOVE_RECURSE "${WORK}")
