# `synth --wav` makes a folder that is not there yet, with the ones above it.
set(synth_out ${CMAKE_BINARY_DIR}/Testing/Temporary/synth-wav)
add_test(NAME synth_wav_makes_its_folder
  COMMAND sh -c "rm -rf \"$1\" && \"$0\" --wav \"$1/new/folder\" Footstep1 >/dev/null && test -s \"$1/new/folder/Footstep1.wav\""
          $<TARGET_FILE:synth> ${synth_out})
