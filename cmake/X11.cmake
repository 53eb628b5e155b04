# X11 (xcb with RECORD and XInput) and fontconfig are built in where they are found, unless
# RULER_X11 says otherwise; without them the ruler runs on any Qt platform and reads the
# pointer through Qt. The libraries are looked for only by a build that uses them.
if(NOT DEFINED RULER_X11)
  set(x11_found OFF)
  find_package(PkgConfig QUIET)
  if(PKG_CONFIG_FOUND)
    pkg_check_modules(XCB QUIET IMPORTED_TARGET xcb xcb-record xcb-xinput)
    find_package(Fontconfig QUIET)
    if(XCB_FOUND AND Fontconfig_FOUND)
      set(x11_found ON)
    endif()
  endif()
endif()
option(RULER_X11 "Speak X11 and fontconfig where Qt alone falls short" ${x11_found})

if(RULER_X11)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(XCB REQUIRED IMPORTED_TARGET xcb xcb-record xcb-xinput)
  find_package(Fontconfig REQUIRED)
endif()
