# The built-in text tables, every assets/tables/*.txt, embedded into the data
# layer as the list data::embedded_tables under their file names.
file(GLOB table_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/tables/*.txt)
set(table_embed_args)
foreach(table IN LISTS table_files)
  get_filename_component(stem ${table} NAME_WE)
  list(APPEND table_embed_args ${stem}Table ${table})
endforeach()
duvessa_embed(duvessa_data data embedded_tables FILES ${table_embed_args})
