# The nine built-in text tables, embedded into the data layer.
set(tables_dir ${CMAKE_SOURCE_DIR}/assets/tables)
duvessa_embed(duvessa_data data embedded_tables
  classesTable ${tables_dir}/classes.txt
  classStatsTable ${tables_dir}/classStats.txt
  descriptionsTable ${tables_dir}/descriptions.txt
  itemsTable ${tables_dir}/items.txt
  mobsTable ${tables_dir}/mobs.txt
  potionsTable ${tables_dir}/potions.txt
  spellDamageTable ${tables_dir}/spellDamage.txt
  spellsTable ${tables_dir}/spells.txt
  stringsTable ${tables_dir}/strings.txt)
