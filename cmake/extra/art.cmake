# Bakes the pictures from assets/art and embeds them into duvessa_assets, one
# byte span per picture class (art_<Class>), plus the frame manifest that the
# tests hold the sheet classes against. The classes are the ones the baker
# lists in its manifest, so a new picture needs no list here.

# The pictures' texts use the font files the program ships.
include(${CMAKE_CURRENT_LIST_DIR}/fonts.cmake)
set(art_fonts ${DUVESSA_FONT_DISPLAY} ${DUVESSA_FONT_TEXT} ${DUVESSA_FONT_BOLD})

set(art_dir ${CMAKE_BINARY_DIR}/art)
file(GLOB art_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/art/*.art)
set(art_outputs ${art_dir}/manifest.txt)

# The pictures themselves are byproducts: the manifest names them.
add_custom_command(OUTPUT ${art_outputs}
  COMMAND art_bake ${CMAKE_SOURCE_DIR}/assets/art ${art_dir} ${art_fonts}
  DEPENDS art_bake ${art_sources} ${art_fonts}
  COMMENT "Baking the pictures" VERBATIM)

duvessa_embed(duvessa_assets dv art_pictures MANIFEST ${art_dir}/manifest.txt ${art_dir} art_
  FILES art_manifest ${art_dir}/manifest.txt)
# duvessa_assets lives in another folder: a target here gives the generated
# source its build rule and orders it before the library.
add_custom_target(art_embedded DEPENDS ${CMAKE_BINARY_DIR}/generated/duvessa_assets/embedded/art_pictures.cpp)
add_dependencies(duvessa_assets art_embedded)

# `cmake --build build --target art_contact_sheet` writes build/art/contact.png.
add_custom_command(OUTPUT ${art_dir}/contact.png
  COMMAND art_bake --contact ${art_dir} ${art_dir}/contact.png ${art_fonts}
  DEPENDS art_bake ${art_outputs} ${art_fonts}
  COMMENT "Writing the contact sheet" VERBATIM)
add_custom_target(art_contact_sheet DEPENDS ${art_dir}/contact.png)

# The source reader is tested with the asset tests; the picture tests there
# and in the game tests read the manifest with the baker's reader.
if(TARGET test_assets)
  target_sources(test_assets PRIVATE ${CMAKE_SOURCE_DIR}/tools/art/ArtSource.cpp ${CMAKE_SOURCE_DIR}/tools/art/Image.cpp)
  target_include_directories(test_assets PRIVATE ${CMAKE_SOURCE_DIR}/tools/art)
endif()
if(TARGET test_game)
  target_include_directories(test_game PRIVATE ${CMAKE_SOURCE_DIR}/tools/art)
endif()
