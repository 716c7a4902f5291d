# duvessa_embed(TARGET NAMESPACE LIST [INCLUDE PATTERN]
#               [MANIFEST FILE DIR PREFIX] [FILES SYMBOL FILE [SYMBOL FILE ...]])
# Adds to TARGET a generated source holding each FILE as the byte span SYMBOL,
# and the generated header "embedded/LIST.h" that declares every symbol, the
# list LIST of them all and the macro LIST_EACH(X) (see tools/embed). MANIFEST
# embeds every picture the art baker's manifest names; INCLUDE has the header
# include a class header per file. The header lies in TARGET's own generated
# root (generated/TARGET/ in the build), which TARGET and its users see.
function(duvessa_embed target ns list)
  cmake_parse_arguments(PARSE_ARGV 3 E "" "INCLUDE" "MANIFEST;FILES")
  set(args)
  set(deps)
  if(E_INCLUDE)
    list(APPEND args --include ${E_INCLUDE})
  endif()
  if(E_MANIFEST)
    list(GET E_MANIFEST 0 manifest)
    list(APPEND args --manifest ${E_MANIFEST})
    list(APPEND deps ${manifest})
  endif()
  list(LENGTH E_FILES n)
  if(n GREATER 0)
    math(EXPR last "${n} - 1")
    foreach(i RANGE 1 ${last} 2)
      list(GET E_FILES ${i} f)
      list(APPEND deps ${f})
    endforeach()
  endif()
  set(dir ${CMAKE_BINARY_DIR}/generated/${target}/embedded)
  set(out ${dir}/${list}.cpp)
  set(header ${dir}/${list}.h)
  add_custom_command(OUTPUT ${out} ${header}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    COMMAND embed ${out} ${header} ${ns} ${list} ${args} ${E_FILES}
    DEPENDS embed ${deps}
    COMMENT "Embedding ${list}" VERBATIM)
  target_sources(${target} PRIVATE ${out} ${header})
  target_include_directories(${target} PUBLIC ${CMAKE_BINARY_DIR}/generated/${target})
endfunction()
