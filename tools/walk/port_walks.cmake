# Writes the porter's walks, OUT (a script, port_walks.js), for the page's port check: each walk
# of WALKS (files), by its file's name, with its text whole, as a port is given it. Run as
#   cmake -DWALKS=a.txt,b.txt -DOUT=port_walks.js -P port_walks.cmake
cmake_minimum_required(VERSION 3.25)
string(REPLACE "," ";" WALKS "${WALKS}")
# The entries are joined as text, not as a list, which a semicolon in a walk's comment would split.
set(body "")
foreach(walk IN LISTS WALKS)
  get_filename_component(name ${walk} NAME)
  file(READ ${walk} text)
  # A string of JavaScript: its backslashes, quotes and line breaks escaped.
  string(REPLACE "\\" "\\\\" text "${text}")
  string(REPLACE "\"" "\\\"" text "${text}")
  string(REPLACE "\r" "\\r" text "${text}")
  string(REPLACE "\n" "\\n" text "${text}")
  if(NOT body STREQUAL "")
    string(APPEND body ",\n  ")
  endif()
  string(APPEND body "{name: \"${name}\", text: \"${text}\"}")
endforeach()
file(WRITE ${OUT}.new "// Made at the build (tools/walk/port_walks.cmake): the walks a port is checked on, each\n// as ports/walks holds it.\n\"use strict\";\nconst RAYMAZE_PORT_WALKS = [\n  ${body}\n];\n")
file(RENAME ${OUT}.new ${OUT})
