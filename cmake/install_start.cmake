# Run first by `cmake --install` (see cmake/Install.cmake): notes in JF_FOLDERS_BEFORE which of
# the folders the install puts files into (JF_DESTINATIONS, below the prefix), and of the folders
# above them, are there already; install_finish.cmake records the others as made by the install.
cmake_path(ABSOLUTE_PATH CMAKE_INSTALL_PREFIX NORMALIZE OUTPUT_VARIABLE jf_prefix)
string(REGEX REPLACE "(.)/$" "\\1" jf_prefix "${jf_prefix}")
set(JF_FOLDERS_BEFORE "")
foreach(jf_destination IN LISTS JF_DESTINATIONS)
    set(jf_folder "${jf_destination}")
    while(NOT jf_folder STREQUAL "" AND NOT jf_folder STREQUAL ".")
        if(IS_DIRECTORY "$ENV{DESTDIR}${jf_prefix}/${jf_folder}")
            list(APPEND JF_FOLDERS_BEFORE "${jf_folder}")
        endif()
        get_filename_component(jf_folder "${jf_folder}" DIRECTORY)
    endwhile()
endforeach()
list(REMOVE_DUPLICATES JF_FOLDERS_BEFORE)
