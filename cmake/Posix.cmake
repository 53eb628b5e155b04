# The POSIX calls (the settings file's hardened reads, replacement and lock, the
# termination signals, Qt's fallback runtime folder) are built in on Unix, unless
# RULER_POSIX says otherwise; without them plain Qt stands in.
if(UNIX)
  set(posix_found ON)
else()
  set(posix_found OFF)
endif()
option(RULER_POSIX "Use POSIX calls where Qt alone falls short" ${posix_found})
