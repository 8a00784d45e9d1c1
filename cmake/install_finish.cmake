# Run last by `cmake --install` (see cmake/Install.cmake). Refreshes the desktop's databases in
# the prefix with the tools the machine has (none of them is needed to install), unless the
# install goes into a DESTDIR, whose package manager does that; then writes the record of what
# was installed, one path a line, relative to the prefix when inside it: cmake/uninstall.sh
# removes what it names, whichever way the install was made.

set(jf_prefix "${CMAKE_INSTALL_PREFIX}")
set(jf_share "${jf_prefix}/${JF_DATADIR}")

# Runs `tool options... folder` when the machine has the tool and the folder is there.
function(jf_refresh tool folder)
    find_program(path ${tool} NO_CACHE)
    if(path AND IS_DIRECTORY "${folder}")
        message(STATUS "Refreshing: ${folder}")
        execute_process(COMMAND "${path}" ${ARGN} "${folder}" RESULT_VARIABLE result)
        if(NOT result EQUAL 0)
            message(WARNING "${tool} ${folder} failed: ${result}")
        endif()
    endif()
endfunction()

if("$ENV{DESTDIR}" STREQUAL "")
    jf_refresh(update-desktop-database "${jf_share}/applications" -q)
    jf_refresh(update-mime-database "${jf_share}/mime")
    jf_refresh(gtk-update-icon-cache "${jf_share}/icons/hicolor" -q -t -f)
endif()

set(jf_record_name "${JF_DATADIR}/jobform7b/installed-files")
set(jf_record "${jf_prefix}/${jf_record_name}")
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${jf_record}")
set(jf_lines "")
foreach(jf_file IN LISTS CMAKE_INSTALL_MANIFEST_FILES)
    cmake_path(IS_PREFIX jf_prefix "${jf_file}" NORMALIZE jf_inside)
    if(jf_inside)
        cmake_path(RELATIVE_PATH jf_file BASE_DIRECTORY "${jf_prefix}")
    endif()
    string(APPEND jf_lines "${jf_file}\n")
endforeach()
file(WRITE "$ENV{DESTDIR}${jf_record}" "${jf_lines}")
message(STATUS "Recorded: $ENV{DESTDIR}${jf_record}")
