# Run by `cmake --install` (see cmake/Install.cmake): writes the desktop's start script and the
# desktop entry that runs it, for the prefix installed into, and adds both to the install's
# record.
#
# The start script (JF_LIBEXECDIR/jobform7b-desktop) changes to the folder a start from the
# desktop runs in, where the settings file jobform7b.ini is kept and where Save looks first:
# JF_DESKTOP_FOLDER when set, else the user's documents folder, decided when the form starts, so
# that one install serves every user and a desktop that would start the form in the folder of the
# file opened leaves no jobform7b.ini there. The entry names the script by its full path: it is
# on no one's PATH.

cmake_path(ABSOLUTE_PATH CMAKE_INSTALL_PREFIX NORMALIZE OUTPUT_VARIABLE jf_prefix)
string(REGEX REPLACE "(.)/$" "\\1" jf_prefix "${jf_prefix}")
cmake_path(ABSOLUTE_PATH JF_BINDIR BASE_DIRECTORY "${jf_prefix}" NORMALIZE OUTPUT_VARIABLE jf_bin)
cmake_path(ABSOLUTE_PATH JF_LIBEXECDIR BASE_DIRECTORY "${jf_prefix}" NORMALIZE
    OUTPUT_VARIABLE jf_libexec)
string(REGEX REPLACE "/$" "" jf_bin "${jf_bin}")
string(REGEX REPLACE "/$" "" jf_libexec "${jf_libexec}")

if(NOT JF_DESKTOP_FOLDER STREQUAL "" AND NOT IS_ABSOLUTE "${JF_DESKTOP_FOLDER}")
    message(FATAL_ERROR "JF_DESKTOP_FOLDER must be an absolute path: ${JF_DESKTOP_FOLDER}")
endif()

# A word for the shell: in single quotes, a single quote written as '\''.
function(jf_shell_word text out)
    string(REPLACE "'" "'\\''" text "${text}")
    set(${out} "'${text}'" PARENT_SCOPE)
endfunction()

# Writes the file `content` at the installed path `path` (DESTDIR before it) with `permissions`,
# and adds it to the record.
function(jf_install_text path content)
    message(STATUS "Installing: $ENV{DESTDIR}${path}")
    get_filename_component(folder "$ENV{DESTDIR}${path}" DIRECTORY)
    file(MAKE_DIRECTORY "${folder}")
    file(WRITE "$ENV{DESTDIR}${path}" "${content}")
    file(CHMOD "$ENV{DESTDIR}${path}" PERMISSIONS ${ARGN})
    set(CMAKE_INSTALL_MANIFEST_FILES ${CMAKE_INSTALL_MANIFEST_FILES} "${path}" PARENT_SCOPE)
endfunction()

# Written in place (not staged in the build tree), so that installs of one build tree into
# several prefixes at once do not mix them.
jf_shell_word("${JF_DESKTOP_FOLDER}" JF_FOLDER)
jf_shell_word("${jf_bin}/jobform7b" JF_PROGRAM)
file(READ "${JF_DESKTOP_SOURCE}/jobform7b-desktop.in" jf_script)
string(CONFIGURE "${jf_script}" jf_script @ONLY)
set(jf_start "${jf_libexec}/jobform7b-desktop")
jf_install_text("${jf_start}" "${jf_script}" OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
    GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# Quoted for the Exec key: the reserved characters escaped, then the string's own backslash
# escape doubled, as the desktop entry format reads them in that order; a % is doubled.
set(jf_exec "${jf_start}")
if(jf_exec MATCHES "[] \t\n\"'\\\\><~|&;$*?#()`[]")
    string(REPLACE "\\" "\\\\" jf_exec "${jf_exec}")
    string(REPLACE "\"" "\\\"" jf_exec "${jf_exec}")
    string(REPLACE "`" "\\`" jf_exec "${jf_exec}")
    string(REPLACE "$" "\\$" jf_exec "${jf_exec}")
    set(jf_exec "\"${jf_exec}\"")
    string(REPLACE "\\" "\\\\" jf_exec "${jf_exec}")
endif()
string(REPLACE "%" "%%" JF_DESKTOP_EXEC "${jf_exec}")
file(READ "${JF_DESKTOP_SOURCE}/jobform7b.desktop.in" jf_entry)
string(CONFIGURE "${jf_entry}" jf_entry @ONLY)
jf_install_text("${jf_prefix}/${JF_DATADIR}/applications/jobform7b.desktop" "${jf_entry}"
    OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
