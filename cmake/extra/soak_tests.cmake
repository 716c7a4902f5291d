# The soak's own test program: saves kept from earlier builds, in the soak's
# byte form, still load and save again to the same bytes.
duvessa_tests(test_soak tests/soak duvessa_game duvessa_soak)
target_compile_definitions(test_soak PRIVATE DUVESSA_SAVE_FIXTURES="${CMAKE_SOURCE_DIR}/tests/soak/saves")
