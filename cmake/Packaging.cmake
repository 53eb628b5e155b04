# `cpack -G DEB` in the build folder makes a Debian package of what `cmake --install`
# puts in place; its library dependencies are read from the program by dpkg-shlibdeps.
set(CPACK_PACKAGE_NAME lintro-ruler)
set(CPACK_PACKAGE_VENDOR Lintro)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "On-screen ruler in pixels, millimetres and inches")
set(CPACK_PACKAGE_CONTACT "Lintro ruler maintainers <ruler@lintro.invalid>")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt loads its X11 platform plugin at run time, so no linked library names it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS qt6-qpa-plugins)
# The ruler's labels are laid out for Liberation Sans, which stands in for Arial.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS fonts-liberation)
include(CPack)
