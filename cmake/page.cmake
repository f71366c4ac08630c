# The program as a web page: the same sources, built with emscripten into raymaze.js (the
# WebAssembly inside it), beside the page that runs it in a folder of their own, page/, which
# is all a server of the page serves.
set(page ${CMAKE_BINARY_DIR}/page)
target_sources(raymaze PRIVATE ${PROJECT_SOURCE_DIR}/src/page/exports.cpp)
target_link_libraries(raymaze PRIVATE raymaze_page raymaze_explain raymaze_app)
set_target_properties(raymaze PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${page})
# ASYNCIFY lets SDL_Delay yield to the browser, so the frame loop runs as it does on the
# desktop, about 90 frames a second, rather than at the display's rate.
# SINGLE_FILE builds the WebAssembly into raymaze.js, so that the page opens from disk too,
# where a browser fetches nothing beside the page.
# ALLOW_MEMORY_GROWTH lets the module's memory grow past its first 16 MB: a walk of the most
# runs a walk holds, replayed from a link, takes some tens of megabytes.
target_link_options(raymaze PRIVATE -sASYNCIFY -sENVIRONMENT=web -sEXIT_RUNTIME=0 -sSINGLE_FILE=1
  -sALLOW_MEMORY_GROWTH=1
  "-sEXPORTED_RUNTIME_METHODS=['HEAPU8','UTF8ToString','stringToUTF8','lengthBytesUTF8']")
# The page's own files: the HTML, its style, and its scripts as index.html lists them, the one
# list of them (raymaze.js and gallery.js are the build's).
file(STRINGS ${PROJECT_SOURCE_DIR}/web/index.html script_lines REGEX "<script src=\"[a-z_]+\\.js\"")
set(page_files index.html page.css)
foreach(line IN LISTS script_lines)
  string(REGEX MATCH "<script src=\"([a-z_]+\\.js)\"" _ "${line}")
  if(NOT CMAKE_MATCH_1 STREQUAL "raymaze.js" AND NOT CMAKE_MATCH_1 STREQUAL "gallery.js")
    list(APPEND page_files ${CMAKE_MATCH_1})
  endif()
endforeach()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/web/index.html)
foreach(file IN LISTS page_files)
  if(NOT EXISTS ${PROJECT_SOURCE_DIR}/web/${file})
    message(FATAL_ERROR "web/index.html loads ${file}, which web/ does not hold")
  endif()
  configure_file(${PROJECT_SOURCE_DIR}/web/${file} ${page}/${file} COPYONLY)
endforeach()
