# The configure refuses a checkout whose CHANGELOG.md does not open with a section for the
# project's version: the package would otherwise ship an old version's history under the new
# version's name. Configures a copy of the checkout whose history is one version behind.
#   cmake -DSOURCE=CHECKOUT -DWORK=SCRATCH_FOLDER -P stale_changelog.cmake
foreach(variable SOURCE WORK)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "stale_changelog.cmake needs -D${variable}=...")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/source)
foreach(part CMakeLists.txt LICENSE cmake src tools packaging)
  file(COPY ${SOURCE}/${part} DESTINATION ${WORK}/source)
endforeach()
file(STRINGS ${SOURCE}/CMakeLists.txt project REGEX "^project\\(raymaze VERSION [0-9.]+")
string(REGEX REPLACE ".*VERSION ([0-9.]+).*" "\\1" version "${project}")
file(WRITE ${WORK}/source/CHANGELOG.md "# Changes\n\n## 0.9.0 (2026-11-01)\n\n- An older version.\n")
execute_process(
  COMMAND ${CMAKE_COMMAND} -S ${WORK}/source -B ${WORK}/build -DRAYMAZE_TESTS=OFF -DRAYMAZE_BENCHMARKS=OFF
          -DRAYMAZE_WEB=OFF
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
file(REMOVE_RECURSE ${WORK})
set(expected "CHANGELOG.md opens with '## 0.9.0 (2026-11-01)', not a section for ${version}")
if(status EQUAL 0)
  message(FATAL_ERROR "the configure accepted a CHANGELOG.md whose newest section is 0.9.0, for version ${version}")
endif()
string(REGEX REPLACE "[ \n]+" " " said "${errors}")
if(NOT said MATCHES "CHANGELOG.md opens with '## 0.9.0 \\(2026-11-01\\)', not a section for ${version}")
  message(FATAL_ERROR "the configure failed, but not by saying \"${expected}\":\n${errors}")
endif()
message(STATUS "the configure refused it: ${expected}")
