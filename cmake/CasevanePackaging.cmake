# What `cmake --install` puts where, and the installers CPack builds from it:
# a .deb here (scripts/package), NSIS or WiX on Windows (packaging/windows).

include(GNUInstallDirs)

install(TARGETS casevane casevane-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

set(CASEVANE_APP_ID in.tarvellon.casevane)

if(UNIX AND NOT APPLE)
  # Desktop menu entry, AppStream metadata and the icon at the sizes desktops
  # look for. The PNGs are drawn from the program's own SVG icon.
  set(linux_dir ${PROJECT_SOURCE_DIR}/packaging/linux)
  string(TIMESTAMP CASEVANE_RELEASE_DATE "%Y-%m-%d" UTC)
  configure_file(${linux_dir}/${CASEVANE_APP_ID}.metainfo.xml
                 ${CMAKE_CURRENT_BINARY_DIR}/${CASEVANE_APP_ID}.metainfo.xml @ONLY)
  install(FILES ${linux_dir}/${CASEVANE_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${CASEVANE_APP_ID}.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  set(icon_svg ${PROJECT_SOURCE_DIR}/assets/icons/app.svg)
  install(FILES ${icon_svg} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
          RENAME ${CASEVANE_APP_ID}.svg)
  find_program(RSVG_CONVERT rsvg-convert)
  if(RSVG_CONVERT)
    set(icon_pngs "")
    foreach(size 16 22 24 32 48 64 128 256 512)
      set(png ${CMAKE_CURRENT_BINARY_DIR}/icons/${size}/${CASEVANE_APP_ID}.png)
      add_custom_command(OUTPUT ${png}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/icons/${size}
        COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${icon_svg}
        DEPENDS ${icon_svg} VERBATIM)
      list(APPEND icon_pngs ${png})
      install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
    endforeach()
    add_custom_target(casevane_icons ALL DEPENDS ${icon_pngs})
  else()
    message(STATUS "rsvg-convert not found: only the scalable icon is installed")
  endif()
endif()

if(WIN32)
  # Qt's DLLs, plugins and the browser engine's helper process go next to the
  # programs, with the compiler's runtime. The other libraries are linked in
  # statically (vcpkg triplet x64-windows-static-md), so nothing else is needed.
  get_target_property(qmake Qt6::qmake IMPORTED_LOCATION)
  get_filename_component(qt_bin "${qmake}" DIRECTORY)
  find_program(WINDEPLOYQT windeployqt HINTS "${qt_bin}" REQUIRED)
  install(CODE "
    execute_process(COMMAND \"${WINDEPLOYQT}\" --release --compiler-runtime --no-translations
                            --no-system-d3d-compiler --no-opengl-sw
                            \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/casevane.exe\"
                            \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/casevane-cli.exe\"
                    COMMAND_ERROR_IS_FATAL ANY)")
endif()

set(CPACK_PACKAGE_NAME casevane)
set(CPACK_PACKAGE_VENDOR "Tarvellon")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "practice diary for advocates in Indian courts")
# Debian wants the long description in lines of at most 80 characters.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "Casevane keeps an advocate's practice: matters, clients, parties, courts,\n"
  "hearings, statutory deadlines, tasks, the case diary, fees and bills, and\n"
  "court papers drafted from the matter. It works offline on one computer.\n"
  ".\n"
  "casevane-cli runs the same operations without a window, for scripted\n"
  "backups.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY Casevane)
set(CPACK_STRIP_FILES ON)

# Debian: the shared-library dependencies come from dpkg-shlibdeps (the SVG and
# X11 plugins come with the Qt libraries they belong to); the fonts the bill PDF
# and the printed papers draw with are named here, and the Wayland plugin is
# recommended for a native window on Wayland desktops (XWayland serves without it).
set(CASEVANE_PACKAGE_MAINTAINER "Casevane maintainers <casevane@tarvellon.in>"
    CACHE STRING "The Maintainer field of the .deb")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CASEVANE_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, fonts-noto-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")

# Windows: an NSIS installer for the user alone (no administrator rights, no
# prompt), into %LOCALAPPDATA%\\Programs\\Casevane, with a Start-menu entry and an
# uninstaller listed under Apps & features. packaging/windows/README.md has the steps.
set(CPACK_PACKAGE_EXECUTABLES casevane Casevane)
set(CPACK_NSIS_PACKAGE_NAME Casevane)
set(CPACK_NSIS_DISPLAY_NAME Casevane)
set(CPACK_NSIS_INSTALL_ROOT "$LOCALAPPDATA\\Programs")
set(CPACK_NSIS_DEFINES "RequestExecutionLevel user")
set(CPACK_NSIS_INSTALLED_ICON_NAME "${CMAKE_INSTALL_BINDIR}\\casevane.exe")
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
set(CPACK_NSIS_EXECUTABLES_DIRECTORY ${CMAKE_INSTALL_BINDIR})
set(CPACK_NSIS_MUI_FINISHPAGE_RUN casevane.exe)
set(CPACK_NSIS_MANIFEST_DPI_AWARE ON)

include(CPack)
