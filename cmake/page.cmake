# The program as a web page: the same sources, built with emscripten into raymaze.js (the
# WebAssembly inside it), beside the page that runs it in a folder of their own, page/, which
# is all a server of the page serves.
set(page ${CMAKE_BINARY_DIR}/page)
target_sources(raymaze PRIVATE ${PROJECT_SOURCE_DIR}/src/page/exports.cpp)
target_link_libraries(raymaze PRIVATE raymaze_explain raymaze_app)
set_target_properties(raymaze PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${page})
# ASYNCIFY lets SDL_Delay yield to the browser, so the frame loop runs as it does on the
# desktop, about 90 frames a second, rather than at the display's rate.
# SINGLE_FILE builds the WebAssembly into raymaze.js, so that the page opens from disk too,
# where a browser fetches nothing beside the page.
target_link_options(raymaze PRIVATE -sASYNCIFY -sENVIRONMENT=web -sEXIT_RUNTIME=0 -sSINGLE_FILE=1
  "-sEXPORTED_RUNTIME_METHODS=['HEAPU8','UTF8ToString','stringToUTF8','lengthBytesUTF8']")
# The page's own files: the HTML, its style and its scripts.
foreach(file index.html page.css bridge.js plan.js inspector.js frame.js links.js tour.js input.js page.js)
  configure_file(${PROJECT_SOURCE_DIR}/web/${file} ${page}/${file} COPYONLY)
endforeach()
