# The build runs lumarel-mkdata for each of the chart's data files whose
# catalogue sources are present; without them the build goes on without the
# file, and the chart simply shows no faint stars or deep-sky objects.
function(lumarel_chart_data_file name)
  set(sources)
  foreach(relative IN LISTS ARGN)
    set(source "${LUMAREL_CATALOGUES}/${relative}")
    if(NOT EXISTS "${source}")
      message(WARNING "Catalogue source ${source} is missing: the build skips ${name}.")
      return()
    endif()
    list(APPEND sources "${source}")
  endforeach()
  string(MAKE_C_IDENTIFIER "${name}" target)
  add_custom_command(OUTPUT "${LUMAREL_DATA_FOLDER}/${name}"
    COMMAND lumarel-mkdata --catalogues "${LUMAREL_CATALOGUES}" --data-folder "${LUMAREL_DATA_FOLDER}" "${name}"
    DEPENDS lumarel-mkdata ${sources}
    COMMENT "Building the chart's data file ${name}"
    VERBATIM)
  add_custom_target(lumarel_chart_data_${target} ALL DEPENDS "${LUMAREL_DATA_FOLDER}/${name}")
endfunction()

lumarel_chart_data_file(faint.dat faint/stars.dat bsc5/catalog)
lumarel_chart_data_file(deepsky.dat deepsky/NGC.csv deepsky/addendum.csv)
