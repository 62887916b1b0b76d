# lumarel_add_boundary_table(TARGET): adds the generated boundary table to a
# target. The table comes from the public boundary catalogue in
# LUMAREL_CATALOGUES and is never kept in the repository; without the
# catalogue the table is empty and the build still succeeds.
function(lumarel_add_boundary_table target)
  set(source "${LUMAREL_CATALOGUES}/boundaries/constbnd.dat")
  set(table "${CMAKE_CURRENT_BINARY_DIR}/ConstellationBoundaryTable.cpp")
  if(EXISTS "${source}")
    add_custom_command(OUTPUT "${table}"
      COMMAND lumarel-boundarytable "${table}" "${source}"
      DEPENDS lumarel-boundarytable "${source}"
      COMMENT "Generating the constellation boundary table from ${source}"
      VERBATIM)
  else()
    message(WARNING "No boundary catalogue at ${source}: the built-in constellation "
                    "boundary table stays empty and no position gets a constellation.")
    add_custom_command(OUTPUT "${table}"
      COMMAND lumarel-boundarytable "${table}"
      DEPENDS lumarel-boundarytable
      COMMENT "Generating an empty constellation boundary table"
      VERBATIM)
  endif()
  target_sources(${target} PRIVATE "${table}")
endfunction()
