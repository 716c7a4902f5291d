include_guard(GLOBAL)
# The fonts ship as files in data/fonts of the build folder, next to every
# program; text fields load them from there into their own fontconfig setup.
# Both families are under the SIL Open Font License, whose texts go along.
#   Blankenburg.ttf          family "Blankenburg_UNZ1A", Regular (no bold face)
#   AnonymousPro.ttf         family "Anonymous Pro", Regular
#   AnonymousPro-Bold.ttf    family "Anonymous Pro", Bold
set(DUVESSA_FONT_DIR ${CMAKE_BINARY_DIR}/data/fonts)
set(duvessa_font_copies
  "/usr/share/fonts/truetype/blankenburg/Blankenburg_UNZ1A.ttf|Blankenburg.ttf"
  "/usr/share/fonts/truetype/anonymous-pro/Anonymous Pro.ttf|AnonymousPro.ttf"
  "/usr/share/fonts/truetype/anonymous-pro/Anonymous Pro B.ttf|AnonymousPro-Bold.ttf"
  "/usr/share/doc/fonts-blankenburg/copyright|LICENSE-Blankenburg.txt"
  "/usr/share/doc/fonts-anonymous-pro/copyright|LICENSE-AnonymousPro.txt")

set(duvessa_font_outputs)
set(duvessa_font_commands)
foreach(pair IN LISTS duvessa_font_copies)
  string(REPLACE "|" ";" parts "${pair}")
  list(GET parts 0 src)
  list(GET parts 1 dst)
  if(NOT EXISTS "${src}")
    message(FATAL_ERROR "Font file ${src} is missing: run scripts/setup")
  endif()
  add_custom_command(OUTPUT ${DUVESSA_FONT_DIR}/${dst}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${DUVESSA_FONT_DIR}
    COMMAND ${CMAKE_COMMAND} -E copy "${src}" ${DUVESSA_FONT_DIR}/${dst}
    DEPENDS "${src}" VERBATIM)
  list(APPEND duvessa_font_outputs ${DUVESSA_FONT_DIR}/${dst})
endforeach()
add_custom_target(duvessa_fonts DEPENDS ${duvessa_font_outputs})
# The copies the art baker draws its texts with.
set(DUVESSA_FONT_DISPLAY ${DUVESSA_FONT_DIR}/Blankenburg.ttf)
set(DUVESSA_FONT_TEXT ${DUVESSA_FONT_DIR}/AnonymousPro.ttf)
set(DUVESSA_FONT_BOLD ${DUVESSA_FONT_DIR}/AnonymousPro-Bold.ttf)
add_dependencies(duvessa_platform duvessa_fonts)

