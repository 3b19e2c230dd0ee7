# A Debian package of whatever `cmake --install` puts in place: `cpack` in a build folder
# (scripts/make-deb.sh configures one for /usr and runs it).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kolvara)
set(CPACK_PACKAGE_VENDOR "Kolvara developers")
set(CPACK_PACKAGE_CONTACT "Kolvara developers <kolvara@example.org>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "map quiz: where the cities of Slovakia lie")
set(CPACK_PACKAGE_HOMEPAGE_URL https://kolvara.github.io/)
# Install with DESTDIR into the package's tree and the configured prefix as
# CMAKE_INSTALL_PREFIX, so the menu entries' Path= name the folders where the package puts them.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The summary line comes from CPACK_PACKAGE_DESCRIPTION_SUMMARY; this is the text below it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION [=[Kolvara is a quiz for students of the geography of settlements. The player
learns where the cities lie on a blank map, then finds them on it or names
the marked ones. It comes with a map of Slovakia, and a teacher can start it
on a map folder of their own. All its texts are in Slovak.]=])
# dpkg-shlibdeps finds the Qt and C++ libraries; the rest are loaded by name at run time:
# the X11 platform plugin, Qt's Slovak texts and the font families the window asks for.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qt6-qpa-plugins, qt6-translations-l10n, fonts-liberation, fonts-comic-neue, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "hicolor-icon-theme")

include(CPack)
