# The Debian game package (`make package`, docs/decisions/package.md):
# install() rules for the games layout, and the target `deb`, which stages
# the install and builds build/tarnwick_<version>_amd64.deb from it
# (packaging/build-deb.sh). Included last, once every target exists.
set(TW_APP_ID org.tarnwick.Tarnwick)
set(TW_INSTALL_GAMES games)
set(TW_INSTALL_PRIVATE lib/games/tarnwick)
set(TW_INSTALL_DATA share/games/tarnwick)
set(TW_PKG_DIR ${PROJECT_SOURCE_DIR}/packaging)
set(TW_PKG_OUT ${PROJECT_BINARY_DIR}/packaging)

# The game reads its files from its own folder (the build tree) or, where
# none lie beside it, from this path relative to it (installed).
file(RELATIVE_PATH tw_data_from_exe /usr/${TW_INSTALL_PRIVATE} /usr/${TW_INSTALL_DATA})
target_compile_definitions(rt_io PRIVATE TW_DATA_FROM_EXE="${tw_data_from_exe}")
# The window's class (Wayland: application id) is the menu entry's id, so a
# desktop matches the two.
target_compile_definitions(tarnwick PRIVATE TW_APP_ID="${TW_APP_ID}")

# Every shared library of the project the game links, directly or not: they
# go beside it and are found by RUNPATH $ORIGIN (a static build has none).
function(tw_shared_closure out target)
  set(seen)
  set(todo ${target})
  while(todo)
    list(POP_FRONT todo t)
    foreach(prop LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
      get_target_property(libs ${t} ${prop})
      foreach(lib IN LISTS libs)
        string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" lib "${lib}")
        if(TARGET ${lib} AND NOT lib IN_LIST seen)
          get_target_property(imported ${lib} IMPORTED)
          if(NOT imported)
            list(APPEND seen ${lib})
            list(APPEND todo ${lib})
          endif()
        endif()
      endforeach()
    endforeach()
  endwhile()
  set(shared)
  foreach(lib IN LISTS seen)
    get_target_property(type ${lib} TYPE)
    if(type STREQUAL "SHARED_LIBRARY")
      list(APPEND shared ${lib})
    endif()
  endforeach()
  set(${out} ${shared} PARENT_SCOPE)
endfunction()
tw_shared_closure(tw_private_libs tarnwick)
set_target_properties(tarnwick ${tw_private_libs} PROPERTIES INSTALL_RPATH "$ORIGIN")
install(TARGETS tarnwick ${tw_private_libs}
        RUNTIME DESTINATION ${TW_INSTALL_PRIVATE}
        LIBRARY DESTINATION ${TW_INSTALL_PRIVATE})

# The game's files: the drawn asset files and creature pictures, and the
# agreement texts.
install(DIRECTORY ${TW_RES_DIR}/assets ${TW_RES_DIR}/mst DESTINATION ${TW_INSTALL_DATA})
install(FILES ${TW_RES_DIR}/usrDoc1 ${TW_RES_DIR}/priDoc2 DESTINATION ${TW_INSTALL_DATA})
# The local server's program and settings (its tests stay behind).
install(DIRECTORY ${PROJECT_SOURCE_DIR}/server/ DESTINATION ${TW_INSTALL_DATA}/server
        PATTERN tests EXCLUDE PATTERN __pycache__ EXCLUDE PATTERN README.md EXCLUDE PATTERN .gitignore EXCLUDE
        PATTERN tarnwick_server.py PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                               WORLD_READ WORLD_EXECUTE)
install(PROGRAMS ${TW_PKG_DIR}/tarnwick.sh DESTINATION ${TW_INSTALL_GAMES} RENAME tarnwick)
# Beside the server, what the launcher needs to start it where the game will
# look: the reading of the game's settings it shares with `make run`, and the
# built-in settings it reads (the game has them compiled in), taken from
# cmake/server-defaults.conf at configure time: the two ports, and the web
# API's application key, with which the launcher asks a web API on its port
# what the game asks it first (the key is in the game's executable too).
set(tw_defaults_src ${PROJECT_SOURCE_DIR}/cmake/server-defaults.conf)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${tw_defaults_src})
file(STRINGS ${tw_defaults_src} tw_launcher_defaults REGEX "^(web_api_host|game_server_port|app_key)=")
# The manual page names them too.
string(REGEX MATCH "game_server_port=([^;]*)" _ "${tw_launcher_defaults}")
set(TW_BUILT_IN_GAME_PORT ${CMAKE_MATCH_1})
string(REGEX MATCH "web_api_host=([^;]*)" _ "${tw_launcher_defaults}")
set(TW_BUILT_IN_WEB_API ${CMAKE_MATCH_1})
list(JOIN tw_launcher_defaults "\n" tw_launcher_defaults)
file(WRITE ${TW_PKG_OUT}/server-defaults.conf.tmp
     "# The game's built-in server settings, which the launcher starts the local\n"
     "# server on, each user's ports moved up by twice the user id modulo 4096\n"
     "# (the game has them compiled in). settings.conf in the game's data folder\n"
     "# replaces them, for the game and the launcher alike.\n"
     "${tw_launcher_defaults}\n")
configure_file(${TW_PKG_OUT}/server-defaults.conf.tmp ${TW_PKG_OUT}/server-defaults.conf COPYONLY)
install(FILES ${PROJECT_SOURCE_DIR}/scripts/game-settings.sh ${TW_PKG_OUT}/server-defaults.conf
        DESTINATION ${TW_INSTALL_DATA})

# The menu entry, AppStream data, icons, manual page and documentation.
# The release the AppStream data names is the changelog's top entry.
execute_process(COMMAND dpkg-parsechangelog -l ${TW_PKG_DIR}/changelog -S Version
                OUTPUT_VARIABLE TW_CHANGELOG_VERSION OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND dpkg-parsechangelog -l ${TW_PKG_DIR}/changelog -S Timestamp
                OUTPUT_VARIABLE tw_release_epoch OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${TW_PKG_DIR}/changelog)
set(tw_saved_epoch "$ENV{SOURCE_DATE_EPOCH}")
set(ENV{SOURCE_DATE_EPOCH} ${tw_release_epoch})
string(TIMESTAMP TW_RELEASE_DATE "%Y-%m-%d" UTC)
set(ENV{SOURCE_DATE_EPOCH} "${tw_saved_epoch}")
# The date a save records of the build that opened it when the game supplies
# none (storage alone, tools): the release's, so two builds of one commit on
# two days are the same.
target_compile_definitions(twgame PRIVATE TW_RELEASE_EPOCH=${tw_release_epoch})
configure_file(${TW_PKG_DIR}/tarnwick.metainfo.xml.in ${TW_PKG_OUT}/${TW_APP_ID}.metainfo.xml @ONLY)
configure_file(${TW_PKG_DIR}/tarnwick.desktop.in ${TW_PKG_OUT}/${TW_APP_ID}.desktop @ONLY)
configure_file(${TW_PKG_DIR}/tarnwick.6.in ${TW_PKG_OUT}/tarnwick.6 @ONLY)
install(FILES ${TW_PKG_OUT}/${TW_APP_ID}.desktop DESTINATION share/applications)
install(FILES ${TW_PKG_OUT}/${TW_APP_ID}.metainfo.xml DESTINATION share/metainfo)

add_custom_command(
  OUTPUT ${TW_PKG_OUT}/icons/256x256/apps/${TW_APP_ID}.png ${TW_PKG_OUT}/icons/scalable/apps/${TW_APP_ID}.svg
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${TW_PKG_OUT}/icons
  COMMAND $<TARGET_FILE:assetgen> --icons ${TW_PKG_OUT}/icons ${TW_APP_ID}
  DEPENDS assetgen
  COMMENT "Drawing the game's icons"
  VERBATIM)
# Compressed as Debian's tools do: no name or time stamp in the header.
add_custom_command(
  OUTPUT ${TW_PKG_OUT}/tarnwick.6.gz ${TW_PKG_OUT}/changelog.gz
  COMMAND sh -c "gzip -9n < \"$1\" > tarnwick.6.gz && gzip -9n < \"$2\" > changelog.gz" sh
          ${TW_PKG_OUT}/tarnwick.6 ${TW_PKG_DIR}/changelog
  WORKING_DIRECTORY ${TW_PKG_OUT}
  DEPENDS ${TW_PKG_OUT}/tarnwick.6 ${TW_PKG_DIR}/changelog
  VERBATIM)
# Part of every build, so `cmake --install` works after any of them.
add_custom_target(tw_package_files ALL DEPENDS ${TW_PKG_OUT}/icons/256x256/apps/${TW_APP_ID}.png
                                               ${TW_PKG_OUT}/tarnwick.6.gz ${TW_PKG_OUT}/changelog.gz)
install(DIRECTORY ${TW_PKG_OUT}/icons/ DESTINATION share/icons/hicolor)
install(FILES ${TW_PKG_OUT}/tarnwick.6.gz DESTINATION share/man/man6)
install(FILES ${TW_PKG_DIR}/copyright ${TW_PKG_OUT}/changelog.gz DESTINATION share/doc/tarnwick)
# Lintian's false positive on a file built with fortify, said why.
install(FILES ${TW_PKG_DIR}/lintian-overrides DESTINATION share/lintian/overrides RENAME tarnwick)

# The libraries the game opens when first needed: dpkg-shlibdeps finds their
# packages from a stub program linked with them (packaging/build-deb.sh).
set(TW_PKG_DEB ${PROJECT_BINARY_DIR}/tarnwick_${PROJECT_VERSION}_amd64.deb)
add_custom_target(deb
  COMMAND ${TW_PKG_DIR}/build-deb.sh ${PROJECT_BINARY_DIR} ${PROJECT_VERSION} ${TW_CHANGELOG_VERSION}
          ${CMAKE_C_COMPILER} ${TW_PKG_DEB}
          ${TW_SDL2_LIBRARY_FILE} ${TW_X11_LIBRARY_FILE} ${TW_CURL_LIBRARY_FILE} ${TW_SQLCIPHER_LIBRARY_FILE}
  DEPENDS ${TW_PKG_DIR}/build-deb.sh ${TW_PKG_DIR}/control
  USES_TERMINAL
  VERBATIM)
add_dependencies(deb game tw_package_files)
