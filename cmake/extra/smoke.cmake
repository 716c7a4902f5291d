# The program itself starts, runs its loop for a few frames on the dummy
# video and audio drivers, and ends cleanly.
add_test(NAME duvessa_runs_frames COMMAND duvessa)
set_tests_properties(duvessa_runs_frames PROPERTIES
  ENVIRONMENT "DUVESSA_FRAMES=10;SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;XDG_DATA_HOME=${CMAKE_BINARY_DIR}/smoke-data"
  TIMEOUT 30)

# A frame count that is not a positive whole number is refused, not half read.
add_test(NAME duvessa_refuses_a_bad_frame_count COMMAND duvessa)
set_tests_properties(duvessa_refuses_a_bad_frame_count PROPERTIES
  ENVIRONMENT "DUVESSA_FRAMES=5x;SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;XDG_DATA_HOME=${CMAKE_BINARY_DIR}/smoke-data"
  PASS_REGULAR_EXPRESSION "DUVESSA_FRAMES must be a positive whole number of frames, not \"5x\""
  TIMEOUT 30)
