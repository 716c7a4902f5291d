# duvessa_embed(TARGET NAMESPACE OUT_NAME SYMBOL FILE [SYMBOL FILE ...])
# Adds to TARGET a generated source holding each FILE as the byte span SYMBOL
# (declare it as `extern const std::span<const unsigned char> SYMBOL;`).
function(duvessa_embed target ns out_name)
  set(args ${ARGN})
  set(files)
  list(LENGTH args n)
  math(EXPR last "${n} - 1")
  foreach(i RANGE 1 ${last} 2)
    list(GET args ${i} f)
    list(APPEND files ${f})
  endforeach()
  set(out ${CMAKE_BINARY_DIR}/embedded/${out_name}.cpp)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/embedded
    COMMAND embed ${out} ${ns} ${args}
    DEPENDS embed ${files}
    COMMENT "Embedding ${out_name}" VERBATIM)
  target_sources(${target} PRIVATE ${out})
endfunction()
