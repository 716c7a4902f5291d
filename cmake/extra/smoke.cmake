# The program itself starts, runs its loop for a few frames on the dummy
# video and audio drivers, and ends cleanly.
add_test(NAME duvessa_runs_frames COMMAND duvessa)
set_tests_properties(duvessa_runs_frames PROPERTIES
  ENVIRONMENT "DUVESSA_FRAMES=10;SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;XDG_DATA_HOME=${CMAKE_BINARY_DIR}/smoke-data"
  TIMEOUT 30)
