# The soak: a short range of generated floors played headless with every
# class, the rules checked after every turn and the save after every floor;
# and the crash test, a saving game killed at random moments on the SQLite
# store. Both run in the sanitizer build too, where the crash test kills
# fewer children: each fork of a sanitized process costs far more.
add_test(NAME soak_floors COMMAND game_soak --seed 0 --seeds 2 --turns 600)
if(DUVESSA_SANITIZE)
  set(soak_kills 100)
else()
  set(soak_kills 250)
endif()
add_test(NAME soak_crash COMMAND game_soak --crash ${soak_kills} --dir ${CMAKE_BINARY_DIR}/soak-crash --seed 7)
set_tests_properties(soak_crash PROPERTIES TIMEOUT 120)
