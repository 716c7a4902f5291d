# Compiles translation units that include HEADERS with the include folders of
# a target, and checks the outcome (run by ctest, see duvessa_include_probe in
# Layers.cmake): with EXPECT=found one unit includes them all and compiles;
# with EXPECT=missing each has its own unit, which fails for that header only.
#   -DCXX=compiler -DINCLUDES=dir;dir... -DHEADERS=name|name... -DEXPECT=found|missing -DWORK=dir
file(MAKE_DIRECTORY ${WORK})
string(REPLACE "|" ";" headers "${HEADERS}")
set(args -std=c++20 -fsyntax-only)
foreach(dir IN LISTS INCLUDES)
  list(APPEND args -I${dir})
endforeach()

if(EXPECT STREQUAL "found")
  set(probe ${WORK}/own.cpp)
  set(text "")
  foreach(header IN LISTS headers)
    string(APPEND text "#include \"${header}\"\n")
  endforeach()
  file(WRITE ${probe} "${text}")
  execute_process(COMMAND ${CXX} ${args} ${probe} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "\"${HEADERS}\" should compile here but do not:\n${out}")
  endif()
  return()
endif()

foreach(header IN LISTS headers)
  string(MAKE_C_IDENTIFIER "${header}" stem)
  set(probe ${WORK}/${stem}.cpp)
  file(WRITE ${probe} "#include \"${header}\"\n")
  execute_process(COMMAND ${CXX} ${args} ${probe} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  # Failing for any other reason than the missing header proves nothing.
  string(REGEX REPLACE "([][.+*?()^$])" "\\\\\\1" quoted "${header}")
  if(rc EQUAL 0)
    message(FATAL_ERROR "\"${header}\" of a higher layer compiles here; it must not be reachable")
  elseif(NOT out MATCHES "${quoted}: No such file or directory|'${quoted}' file not found")
    message(FATAL_ERROR "the probe of \"${header}\" failed, but not for the missing header:\n${out}")
  endif()
endforeach()
