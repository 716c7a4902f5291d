# The floor sheet: fails unless every floor is generated and the PNG written.
# Here because tests are enabled only after the tools are added.
add_test(NAME floors_sheet COMMAND floor_sheet --out ${CMAKE_BINARY_DIR}/floors/floors.png)
