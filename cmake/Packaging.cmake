# `cpack -G DEB` in the build folder makes a Debian package of what `cmake --install`
# puts in place; its library dependencies are read from the program by dpkg-shlibdeps.
set(CPACK_PACKAGE_NAME ${RULER_INSTALLED_NAME})
set(CPACK_PACKAGE_VENDOR Lintro)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "On-screen ruler in pixels, millimetres and inches")
set(CPACK_PACKAGE_DESCRIPTION "A borderless window that floats over the desktop and looks like
a ruler laid on the screen, with ticks and numbers along both long
edges. Wherever the mouse goes, it shows the pointer's distance from
its start edge and its own length. It lies horizontally or vertically,
stretches from either end, keeps on top or not, takes the colours the
user picks, and can be made see-through where a compositor runs.

Its measure mode lays a crosshair over the whole desktop: two clicks
measure between any two points, a double click the width and height
of an area of one colour, and a lens shows the pixels around the
pointer enlarged, with the colour under it.")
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
