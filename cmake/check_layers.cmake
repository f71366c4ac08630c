# Stops with the offending lines when a file under ROOT includes a header of a layer above
# its own. The layers, lowest first: world, render, app, web; each may include its own and
# those below it.
#   cmake -DROOT=src -P check_layers.cmake
if(NOT DEFINED ROOT OR NOT IS_DIRECTORY "${ROOT}")
  message(FATAL_ERROR "check_layers: ROOT must name the source folder (got '${ROOT}')")
endif()

set(layers world render app web)
set(faults "")
foreach(layer IN LISTS layers)
  list(FIND layers ${layer} rank)
  file(GLOB_RECURSE files "${ROOT}/${layer}/*.h" "${ROOT}/${layer}/*.cpp")
  foreach(file IN LISTS files)
    file(STRINGS "${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[a-z_]+/")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[^\"]*\"([a-z_]+)/.*$" "\\1" target "${line}")
      list(FIND layers ${target} target_rank)
      if(target_rank GREATER rank)
        file(RELATIVE_PATH where "${ROOT}" "${file}")
        string(APPEND faults "\n  ${where}: ${line} (${layer} may not include ${target})")
      endif()
    endforeach()
  endforeach()
endforeach()
if(faults)
  message(FATAL_ERROR "Includes that point from a lower layer to a higher one:${faults}")
endif()
