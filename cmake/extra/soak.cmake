# The soak: a short range of generated floors played headless with every
# class, the rules checked after every turn and the save after every floor;
# and the crash test, a saving game killed at random moments on the SQLite
# store. Both are run by the sanitizer build too.
add_test(NAME soak_floors COMMAND game_soak --seed 0 --seeds 2 --turns 600)
add_test(NAME soak_crash COMMAND game_soak --crash 200 --dir ${CMAKE_BINARY_DIR}/soak-crash --seed 7)
set_tests_properties(soak_crash PROPERTIES TIMEOUT 120)
