# What `cmake --install BUILD --prefix P` puts where (see README, "Installing"). Included last by
# the top-level CMakeLists.txt, so that the record written at the end lists every file.
include(GNUInstallDirs)

set(JF_DESKTOP_FOLDER "" CACHE PATH
    "The folder a start from the desktop runs in, an absolute path; empty: each user's documents folder")

# The folders the install puts files into, below the prefix.
set(jf_destinations ${CMAKE_INSTALL_BINDIR} ${CMAKE_INSTALL_LIBEXECDIR}
    ${CMAKE_INSTALL_DATADIR}/applications ${CMAKE_INSTALL_DATADIR}/mime/packages
    ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps ${CMAKE_INSTALL_MANDIR}/man1
    ${CMAKE_INSTALL_DOCDIR}/docs/images ${CMAKE_INSTALL_DATADIR}/jobform7b)

# First: which of those folders (and the folders above them) are there already. The uninstall
# removes only the folders the install made.
install(CODE "
set(JF_DESTINATIONS \"${jf_destinations}\")
include(\"${PROJECT_SOURCE_DIR}/cmake/install_start.cmake\")")

install(TARGETS jobform7b RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/desktop/jobform7b.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
install(FILES ${PROJECT_SOURCE_DIR}/assets/icon.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME jobform7b.svg)
install(FILES ${PROJECT_SOURCE_DIR}/jobform7b.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The user guide with its pictures, where the README's link finds it.
install(FILES ${PROJECT_SOURCE_DIR}/docs/user-guide.md DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs/images DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs)

# The desktop's start script and entry are written at install time: they name the installed
# program and start script by the prefix the install goes to.
install(CODE "
set(JF_DESKTOP_SOURCE \"${PROJECT_SOURCE_DIR}/desktop\")
set(JF_DESKTOP_FOLDER \"${JF_DESKTOP_FOLDER}\")
set(JF_BINDIR \"${CMAKE_INSTALL_BINDIR}\")
set(JF_LIBEXECDIR \"${CMAKE_INSTALL_LIBEXECDIR}\")
set(JF_DATADIR \"${CMAKE_INSTALL_DATADIR}\")
include(\"${PROJECT_SOURCE_DIR}/cmake/install_desktop_entry.cmake\")")

# Last: the desktop databases, then the record of what was installed, which cmake/uninstall.sh
# reads back.
install(CODE "
set(JF_DATADIR \"${CMAKE_INSTALL_DATADIR}\")
include(\"${PROJECT_SOURCE_DIR}/cmake/install_finish.cmake\")")
