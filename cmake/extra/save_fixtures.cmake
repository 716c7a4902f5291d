# Saves written by an earlier build, kept as fixtures of the game's tests:
# each must still load and save again to the same bytes. They are in the
# soak's byte form, which the tests read with the soak's own decoder.
target_link_libraries(test_game PRIVATE duvessa_soak)
target_compile_definitions(test_game PRIVATE DUVESSA_SAVE_FIXTURES="${CMAKE_SOURCE_DIR}/tests/dv/saves")
