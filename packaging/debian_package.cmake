# `make package`: a Debian package of the installed tree. Every dependency (Qt 6, libzip, libsodium,
# the C and C++ libraries) is found by dpkg-shlibdeps in the binaries themselves; the web engine's
# helper process comes along with its library, whose package names it.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pochetto)
set(CPACK_PACKAGE_VENDOR "Pochetto")
set(CPACK_PACKAGE_CONTACT "Pochetto developers <dev@pochetto.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "paper covers for video boxes (VHS, DVD, VCD-DIVX)")
set(CPACK_PACKAGE_DESCRIPTION [[
Pochetto makes the paper covers that slide into video boxes: fill a
cover with photos, the title up the spine and the film's details, then
print it at its real size or save it as a picture. It keeps a small
library of film records, downloads records from an online catalogue and
captures film pages of partner sites. Interface in French, English,
Spanish and Dutch.]])
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://www.pochetto.org")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's own texts in the other three languages, and the fonts that stand in for the covers' fonts.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, fonts-dejavu-core, fonts-liberation2")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
