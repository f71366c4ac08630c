# Stops with the offending lines when a file under ROOT includes a header of a layer it may
# not. Each layer may include its own headers and those of the layers it stands on:
#   world    the numbers, tables, map, player and motion: nothing
#   view     rays, projection, the frame's columns, colours, pixels and hash, with no SDL: world
#   render   the view drawn into an SDL surface: view, world
#   walks    what a walk is and does: view, world
#   explain  what the page and the pictures show beyond the frame: walks, view, world
#   port     another implementation's lines checked against this program's: explain, walks,
#            view, world
#   app      the desktop shell, start-up, loop and controls: render, view, world
#   sdl_web  the page's own SDL 1.2: nothing of the program
#   page     the module's exports to the web page: app, port, explain, walks, render, view,
#            world, sdl_web
#   cmake -DROOT=src -P check_layers.cmake
cmake_minimum_required(VERSION 3.20)
if(NOT DEFINED ROOT OR NOT IS_DIRECTORY "${ROOT}")
  message(FATAL_ERROR "check_layers: ROOT must name the source folder (got '${ROOT}')")
endif()

set(layers world view render walks explain port app sdl_web page)
set(below_world "")
set(below_view world)
set(below_render view world)
set(below_walks view world)
set(below_explain walks view world)
set(below_port explain walks view world)
set(below_app render view world)
set(below_sdl_web "")
set(below_page app port explain walks render view world sdl_web)
set(faults "")
file(GLOB entries RELATIVE "${ROOT}" "${ROOT}/*")
foreach(entry IN LISTS entries)
  if(IS_DIRECTORY "${ROOT}/${entry}" AND NOT entry IN_LIST layers)
    string(APPEND faults "\n  ${entry}/: a folder that is no layer")
  endif()
endforeach()
foreach(layer IN LISTS layers)
  file(GLOB_RECURSE files "${ROOT}/${layer}/*.h" "${ROOT}/${layer}/*.cpp")
  foreach(file IN LISTS files)
    file(STRINGS "${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[a-z_]+/")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[^\"]*\"([a-z_]+)/.*$" "\\1" target "${line}")
      if(NOT target STREQUAL layer AND NOT target IN_LIST below_${layer})
        file(RELATIVE_PATH where "${ROOT}" "${file}")
        string(APPEND faults "\n  ${where}: ${line} (${layer} may not include ${target})")
      endif()
    endforeach()
  endforeach()
endforeach()
if(faults)
  message(FATAL_ERROR "Includes that point from a layer to one it does not stand on:${faults}")
endif()
