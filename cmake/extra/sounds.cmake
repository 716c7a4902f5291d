# The scores of the tracks and effects, embedded as text as score_<Class> in
# namespace dv; the program renders each one the first time it is played.
# Each score is one class, assets/sound/<Class>.h, which the generated header
# includes: a new sound is its score and its class.
# The embedding rule must live in this directory, so the generated source goes
# into an object library here whose objects join duvessa_assets.
file(GLOB sound_scores CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/sound/*.score)
set(sound_embed_args)
foreach(score IN LISTS sound_scores)
  get_filename_component(stem ${score} NAME_WE)
  list(APPEND sound_embed_args score_${stem} ${score})
endforeach()
add_library(duvessa_sound_scores OBJECT)
duvessa_embed(duvessa_sound_scores dv sound_scores INCLUDE "assets/sound/%s.h" FILES ${sound_embed_args})
# The class headers are the asset layer's: its root and those below it.
target_link_libraries(duvessa_sound_scores PRIVATE duvessa_engine)
target_include_directories(duvessa_sound_scores PRIVATE ${DUVESSA_INCLUDE_ROOTS}/duvessa_assets)
target_link_libraries(duvessa_assets PRIVATE duvessa_sound_scores)
