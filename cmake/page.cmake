# The program as a web page: the same sources, built with emscripten into raymaze.js and its
# WebAssembly, raymaze.wasm, beside the page that runs it in a folder of their own, page/, which
# is all a server of the page serves.
set(page ${CMAKE_BINARY_DIR}/page)
target_sources(raymaze PRIVATE ${PROJECT_SOURCE_DIR}/src/page/exports.cpp)
target_link_libraries(raymaze PRIVATE raymaze_page raymaze_explain raymaze_app)
set_target_properties(raymaze PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${page})
# ASYNCIFY lets SDL_Delay yield to the browser, so the frame loop runs as it does on the
# desktop, about 90 frames a second, rather than at the display's rate. SDL_Delay is the one
# sleep, reached from main by direct calls alone, so no indirect call is instrumented
# (ASYNCIFY_IGNORE_INDIRECT), which keeps the module a third smaller and all of it faster.
# The WebAssembly is a file of its own, raymaze.wasm, which a browser compiles as it streams
# in over http; for a page opened from disk, where a browser fetches nothing beside the page,
# the same bytes are a script too, raymaze-wasm.js (web/module_file.js picks one).
# ALLOW_MEMORY_GROWTH lets the module's memory grow past its first 16 MB: a walk of the most
# runs a walk holds, replayed from a link, takes some tens of megabytes.
# The stack is 5 MB on every emscripten, the size it gave before it made it 64 KB (3.1.27): the
# port check's frames, each a few rows of 320 spans, take more than 64 KB, and where the stack
# runs out the module reads out of bounds. The setting was TOTAL_STACK before 3.1.25.
if(EMSCRIPTEN_VERSION VERSION_LESS 3.1.25)
  target_link_options(raymaze PRIVATE -sTOTAL_STACK=5242880)
else()
  target_link_options(raymaze PRIVATE -sSTACK_SIZE=5242880)
endif()
target_link_options(raymaze PRIVATE -sASYNCIFY -sASYNCIFY_IGNORE_INDIRECT=1 -sENVIRONMENT=web -sEXIT_RUNTIME=0
  -sALLOW_MEMORY_GROWTH=1
  "-sEXPORTED_RUNTIME_METHODS=['HEAPU8','UTF8ToString','stringToUTF8','lengthBytesUTF8']")
# The page's own files: the HTML, its style and the head's one script as they are, and its
# scripts, ES modules that
# import one another from web/page.js, bundled by esbuild into the one classic script page.js,
# so that the page opens from disk too, where a browser loads no module (raymaze.js and
# gallery.js are the build's).
foreach(file index.html page.css touch.js)
  configure_file(${PROJECT_SOURCE_DIR}/web/${file} ${page}/${file} COPYONLY)
endforeach()
# How a port is made, which the porter's section links to: as plain text, which every browser
# shows, from a server or from disk.
configure_file(${PROJECT_SOURCE_DIR}/docs/ports.md ${page}/ports.txt COPYONLY)
add_custom_command(OUTPUT ${page}/raymaze-wasm.js
  COMMAND ${CMAKE_COMMAND} -DIN=${page}/raymaze.wasm -DOUT=${page}/raymaze-wasm.js
          -P ${PROJECT_SOURCE_DIR}/cmake/wasm_script.cmake
  DEPENDS raymaze ${PROJECT_SOURCE_DIR}/cmake/wasm_script.cmake
  COMMENT "Writing the module's WebAssembly as a script, for the page opened from disk"
  VERBATIM)
add_custom_target(raymaze_wasm_script ALL DEPENDS ${page}/raymaze-wasm.js)
find_program(ESBUILD esbuild REQUIRED)
file(GLOB page_modules CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/web/*.js)
add_custom_command(OUTPUT ${page}/page.js
  COMMAND ${ESBUILD} ${PROJECT_SOURCE_DIR}/web/page.js --bundle --format=iife --target=es2020 --log-level=warning
          --outfile=${page}/page.js
  DEPENDS ${page_modules}
  COMMENT "Bundling the page's modules into page.js"
  VERBATIM)
add_custom_target(raymaze_page_script ALL DEPENDS ${page}/page.js)
