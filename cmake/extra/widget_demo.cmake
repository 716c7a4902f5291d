# The widget demo's scripted headless run: it fails unless the menu, the
# buttons, the panel's slides and the bursts all do what it expects.
add_test(NAME widget_demo_headless COMMAND widget_demo --headless ${CMAKE_BINARY_DIR}/widget_shots)
set_tests_properties(widget_demo_headless PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
