# The installed layout: the programs in bin/, the content in share/keyfall/, and the desktop entry,
# icons, AppStream metadata, manual pages and package documents where desktops and Debian look for
# them. Nothing is written under the prefix at run time: progress, own songs, screenshots and the
# piano cache live in the user's XDG folders.
set(KEYFALL_APP_ID org.keyfall.Keyfall)
set(KEYFALL_HOMEPAGE "https://keyfall.org/" CACHE STRING "The project's home page")
set(KEYFALL_SCREENSHOT_URL "${KEYFALL_HOMEPAGE}screenshots/" CACHE STRING
  "Where the AppStream screenshots (packaging/screenshots/) are published")

# Debian keeps games in /usr/games (the package build sets this to "games"); the content is found
# from either, as share/keyfall beside the program's folder.
set(KEYFALL_INSTALL_GAMEDIR ${CMAKE_INSTALL_BINDIR} CACHE STRING "Where the game itself is installed")
install(TARGETS keyfall RUNTIME DESTINATION ${KEYFALL_INSTALL_GAMEDIR})
if(TARGET keyfall-chart)
  install(TARGETS keyfall-chart RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
install(DIRECTORY ${CMAKE_SOURCE_DIR}/content/ DESTINATION ${CMAKE_INSTALL_DATADIR}/keyfall)

install(FILES ${CMAKE_SOURCE_DIR}/packaging/${KEYFALL_APP_ID}.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/packaging/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)

set(generated ${CMAKE_BINARY_DIR}/packaging)
set(VERSION ${PROJECT_VERSION})
set(SCREENSHOT_URL ${KEYFALL_SCREENSHOT_URL})
set(DATADIR ${CMAKE_INSTALL_FULL_DATADIR})
configure_file(${CMAKE_SOURCE_DIR}/packaging/${KEYFALL_APP_ID}.metainfo.xml.in
  ${generated}/${KEYFALL_APP_ID}.metainfo.xml @ONLY)
install(FILES ${generated}/${KEYFALL_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Manual pages and the changelog are installed compressed, without time stamps, as Debian expects.
find_program(GZIP gzip REQUIRED)
set(compressed)
foreach(doc man/keyfall.6 man/keyfall-chart.1 changelog)
  get_filename_component(name ${doc} NAME)
  set(source ${CMAKE_SOURCE_DIR}/packaging/${doc})
  if(EXISTS ${source}.in)
    set(source ${source}.in)
  endif()
  configure_file(${source} ${generated}/${name} @ONLY)
  add_custom_command(OUTPUT ${generated}/${name}.gz
    COMMAND ${GZIP} -9nc ${generated}/${name} > ${generated}/${name}.gz
    DEPENDS ${generated}/${name} VERBATIM)
  list(APPEND compressed ${generated}/${name}.gz)
endforeach()
add_custom_target(keyfall_docs ALL DEPENDS ${compressed})
install(FILES ${generated}/keyfall.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${generated}/keyfall-chart.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${generated}/changelog.gz ${CMAKE_SOURCE_DIR}/packaging/copyright
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/keyfall)

# `cpack -G DEB` in a build folder makes keyfall_<version>_amd64.deb. Its dependencies are the shared
# libraries the programs link (dpkg-shlibdeps) plus the data packages they read at run time.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME keyfall)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Keyfall developers")
set(CPACK_PACKAGE_CONTACT "Keyfall developers <developers@keyfall.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "piano rhythm game: press the falling tiles, play the melody")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Black tiles scroll down four lanes; press each one as it reaches the bottom and
every press plays the piano notes of the song, so the player performs the
melody. A lobby of public-domain songs, jewels and levels, a daily prize
wheel, tile skins, a pixel editor for custom tiles, and the player's own MIDI
files as songs. Plays with the mouse, a touch screen or the keyboard.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${KEYFALL_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fluid-soundfont-gm, fonts-noto-cjk, fonts-dejavu-core")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
