# Writes OUT, the page's script that holds the module's WebAssembly, IN, as base64 text
# (RAYMAZE_WASM): what the page reads from disk, where a browser fetches no raymaze.wasm.
# Run as cmake -DIN=raymaze.wasm -DOUT=raymaze-wasm.js -P wasm_script.cmake; written to a
# temporary file beside OUT and renamed into place.
find_program(BASE64 base64)
if(NOT BASE64)
  message(FATAL_ERROR "base64 (Debian: coreutils) is needed to write ${OUT}")
endif()
execute_process(COMMAND ${BASE64} -w 0 ${IN} OUTPUT_VARIABLE encoded RESULT_VARIABLE status ERROR_VARIABLE why)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cannot read ${IN}: ${why}")
endif()
file(WRITE ${OUT}.tmp "// Made at the build from raymaze.wasm (cmake/wasm_script.cmake): the module for a page opened\n"
                      "// from disk.\n\"use strict\";\nvar RAYMAZE_WASM = \"${encoded}\";\n")
file(RENAME ${OUT}.tmp ${OUT})
