# Run by `cmake --install` (see cmake/Install.cmake): writes the desktop entry for the prefix
# installed into, and adds it to the install's record.
#
# Exec= names the program alone when the prefix's bin folder is one every session has on its
# PATH, else by its full path: a desktop session started before ~/.local/bin existed does not
# have that on its PATH, and the menu entry would do nothing.
#
# Path= is the folder a start from the menu runs in, where the settings file jobform7b.ini is
# kept and where Save looks first: JF_DESKTOP_FOLDER when set; else, for an install into the
# user's home folder, the user's documents folder (created when missing, since a launcher whose
# Path= does not exist fails); else none, and the desktop starts the program in the home folder.

cmake_path(ABSOLUTE_PATH CMAKE_INSTALL_PREFIX NORMALIZE OUTPUT_VARIABLE jf_prefix)
cmake_path(ABSOLUTE_PATH JF_BINDIR BASE_DIRECTORY "${jf_prefix}" NORMALIZE OUTPUT_VARIABLE jf_bin)
string(REGEX REPLACE "/$" "" jf_bin "${jf_bin}")

if(jf_bin MATCHES "^(/usr|/usr/local|)/bin$")
    set(JF_DESKTOP_EXEC jobform7b)
else()
    # Quoted for the Exec key: the reserved characters escaped, then the string's own backslash
    # escape doubled, as the desktop entry format reads them in that order; a % is doubled.
    set(jf_exec "${jf_bin}/jobform7b")
    if(jf_exec MATCHES "[] \t\n\"'\\\\><~|&;$*?#()`[]")
        string(REPLACE "\\" "\\\\" jf_exec "${jf_exec}")
        string(REPLACE "\"" "\\\"" jf_exec "${jf_exec}")
        string(REPLACE "`" "\\`" jf_exec "${jf_exec}")
        string(REPLACE "$" "\\$" jf_exec "${jf_exec}")
        set(jf_exec "\"${jf_exec}\"")
        string(REPLACE "\\" "\\\\" jf_exec "${jf_exec}")
    endif()
    string(REPLACE "%" "%%" JF_DESKTOP_EXEC "${jf_exec}")
endif()

set(jf_folder "")
if(NOT JF_DESKTOP_FOLDER STREQUAL "")
    if(NOT IS_ABSOLUTE "${JF_DESKTOP_FOLDER}")
        message(FATAL_ERROR "JF_DESKTOP_FOLDER must be an absolute path: ${JF_DESKTOP_FOLDER}")
    endif()
    set(jf_folder "${JF_DESKTOP_FOLDER}")
elseif("$ENV{DESTDIR}" STREQUAL "" AND NOT "$ENV{HOME}" STREQUAL "" AND IS_DIRECTORY "$ENV{HOME}")
    file(REAL_PATH "$ENV{HOME}" jf_home)
    file(REAL_PATH "${jf_prefix}" jf_real_prefix)
    cmake_path(IS_PREFIX jf_home "${jf_real_prefix}" NORMALIZE jf_per_user)
    if(jf_per_user)
        find_program(jf_user_dir xdg-user-dir)
        if(jf_user_dir)
            execute_process(COMMAND "${jf_user_dir}" DOCUMENTS OUTPUT_VARIABLE jf_documents
                OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
        endif()
        # xdg-user-dir answers the home folder itself when no documents folder is set up.
        if(jf_documents STREQUAL "" OR NOT IS_ABSOLUTE "${jf_documents}")
            set(jf_documents "$ENV{HOME}/Documents")
        else()
            file(REAL_PATH "${jf_documents}" jf_real_documents)
            if(jf_real_documents STREQUAL jf_home)
                set(jf_documents "$ENV{HOME}/Documents")
            endif()
        endif()
        set(jf_folder "${jf_documents}")
    endif()
endif()

set(JF_DESKTOP_PATH_LINE "")
if(NOT jf_folder STREQUAL "")
    if("$ENV{DESTDIR}" STREQUAL "" AND NOT IS_DIRECTORY "${jf_folder}")
        file(MAKE_DIRECTORY "${jf_folder}")
        message(STATUS "Created the folder a start from the menu runs in: ${jf_folder}")
    endif()
    string(REPLACE "\\" "\\\\" jf_path_value "${jf_folder}")
    set(JF_DESKTOP_PATH_LINE "Path=${jf_path_value}")
endif()

# Written in place (not staged in the build tree), so that installs of one build tree into
# several prefixes at once do not mix their entries.
file(READ "${JF_DESKTOP_TEMPLATE}" jf_entry)
string(CONFIGURE "${jf_entry}" jf_entry @ONLY)
string(STRIP "${jf_entry}" jf_entry)
set(jf_installed "${jf_prefix}/${JF_DATADIR}/applications/jobform7b.desktop")
message(STATUS "Installing: $ENV{DESTDIR}${jf_installed}")
file(WRITE "$ENV{DESTDIR}${jf_installed}" "${jf_entry}\n")
file(CHMOD "$ENV{DESTDIR}${jf_installed}" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${jf_installed}")
