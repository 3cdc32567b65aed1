# A Debian package of what `cmake --install` puts in place: cpack -G DEB in the build folder.
set(CPACK_PACKAGE_NAME trelvo2)
set(CPACK_PACKAGE_VENDOR "Ombrel")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Editor and command-line tool for cleaning up Shift_JIS text")
# One string: separate arguments would make a list, whose ";" would show in the control file.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "Trelvo2 holds one Japanese text in Shift_JIS (code page 932) and rewrites it,\n"
       "or each of its lines, in one stroke: blanks, empty lines, duplicates, phrases,\n"
       "columns, HTML. trelvo2-cli applies the same commands to files and pipes.")
set(CPACK_PACKAGE_CONTACT "Trelvo2 developers <trelvo2@localhost>")
# The paths compiled in and named in the man page are those of the install prefix: configure
# with -DCMAKE_INSTALL_PREFIX=/usr for a package.
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION editors)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, fonts-noto-cjk | fonts-ipafont-gothic")
include(CPack)
