# Qt's D-Bus module, through which measure mode asks the desktop's screenshot portal under
# XWayland, is built in where it is found, unless RULER_DBUS says otherwise; without it
# the portal is never asked.
if(NOT DEFINED RULER_DBUS)
  find_package(Qt6 QUIET COMPONENTS DBus)
  if(Qt6DBus_FOUND)
    set(dbus_found ON)
  else()
    set(dbus_found OFF)
  endif()
endif()
option(RULER_DBUS "Ask the desktop's screenshot portal over Qt's D-Bus" ${dbus_found})

if(RULER_DBUS)
  find_package(Qt6 REQUIRED COMPONENTS DBus)
endif()
