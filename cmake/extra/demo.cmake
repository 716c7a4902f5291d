# The engine demo's scripted headless run: it fails unless the keys, the drag,
# the effects and the sound all happen. Here because tests are enabled only
# after the tools are added.
add_test(NAME engine_demo_headless COMMAND engine_demo --headless ${CMAKE_BINARY_DIR}/demo_shots)
set_tests_properties(engine_demo_headless PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
