# Compiles a one-line translation unit that includes HEADER with the include
# folders of a target, and checks the outcome (run by ctest, see
# duvessa_include_probe in Layers.cmake).
#   -DCXX=compiler -DINCLUDES=dir;dir... -DHEADER=name -DEXPECT=found|missing -DWORK=dir
file(MAKE_DIRECTORY ${WORK})
string(MAKE_C_IDENTIFIER "${HEADER}" stem)
set(probe ${WORK}/${stem}.cpp)
file(WRITE ${probe} "#include \"${HEADER}\"\n")
set(args -std=c++20 -fsyntax-only)
foreach(dir IN LISTS INCLUDES)
  list(APPEND args -I${dir})
endforeach()
execute_process(COMMAND ${CXX} ${args} ${probe} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)

if(EXPECT STREQUAL "found")
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "\"${HEADER}\" should compile here but does not:\n${out}")
  endif()
  return()
endif()
# Failing for any other reason than the missing header proves nothing.
string(REGEX REPLACE "([][.+*?()^$])" "\\\\\\1" quoted "${HEADER}")
if(rc EQUAL 0)
  message(FATAL_ERROR "\"${HEADER}\" of a higher layer compiles here; it must not be reachable")
elseif(NOT out MATCHES "${quoted}: No such file or directory|'${quoted}' file not found")
  message(FATAL_ERROR "the probe of \"${HEADER}\" failed, but not for the missing header:\n${out}")
endif()
