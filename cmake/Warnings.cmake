# One place for the compiler warnings of every target; CI turns them into errors.
option(RULER_WERROR "Treat compiler warnings as errors" ON)

function(enable_warnings_as_errors target)
  if(MSVC)
    target_compile_options(${target} PRIVATE /W4 $<$<BOOL:${RULER_WERROR}>:/WX>)
  else()
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow
      -Wnon-virtual-dtor -Wold-style-cast -Wcast-align -Woverloaded-virtual
      $<$<BOOL:${RULER_WERROR}>:-Werror>)
  endif()
endfunction()
