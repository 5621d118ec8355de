# The simulator on a level made in the editor: played from its file, shared as a code that plays the same, and
# refused (exit 3, with the reason) when its own solution does not win it or the code is not a level's.
#   cmake -DSIM=<inkfall-sim> -DCONTENT=<content dir> -DLEVEL=<made level file> -DWORK=<scratch dir>
#         -P made_level_test.cmake

foreach(required SIM CONTENT LEVEL WORK)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "made_level_test.cmake needs -D${required}=...")
  endif()
endforeach()

# Runs the simulator; its exit code in `code`, its last line in `line`, its error output in `err`.
function(sim code line err)
  execute_process(COMMAND "${SIM}" --content "${CONTENT}" ${ARGN} OUTPUT_VARIABLE stdout ERROR_VARIABLE stderr
                  RESULT_VARIABLE result TIMEOUT 120)
  string(STRIP "${stdout}" stdout)
  string(REGEX REPLACE ".*\n" "" last "${stdout}")
  set(${code} "${result}" PARENT_SCOPE)
  set(${line} "${last}" PARENT_SCOPE)
  set(${err} "${stderr}" PARENT_SCOPE)
endfunction()

sim(code played err --level-file "${LEVEL}" --solution --until-settle)
string(JSON won GET "${played}" won)
if(NOT code EQUAL 0 OR NOT won)
  message(FATAL_ERROR "the made level's own solution did not win it (exit ${code}): ${played}\n${err}")
endif()

sim(code shared err --level-file "${LEVEL}" --share)
if(NOT code EQUAL 0 OR NOT shared MATCHES "^L[A-Za-z0-9_-]+$")
  message(FATAL_ERROR "--share printed no code (exit ${code}): '${shared}'\n${err}")
endif()
sim(code replayed err --code "${shared}" --solution --until-settle)
if(NOT code EQUAL 0 OR NOT replayed STREQUAL played)
  message(FATAL_ERROR "the shared code did not play as its file (exit ${code}):\n${replayed}\n${played}\n${err}")
endif()

# The same course with a stroke far from the balls' way: never shared.
file(READ "${LEVEL}" text)
string(REPLACE "-0.6,\n     1.05" "-1.5,\n     -2.0" losing "${text}")
if(losing STREQUAL text)
  message(FATAL_ERROR "the fixture's solution was not found to move")
endif()
file(WRITE "${WORK}/losing_level.json" "${losing}")
sim(code refused err --level-file "${WORK}/losing_level.json" --share)
if(NOT code EQUAL 3 OR NOT err MATCHES "its own solution does not win it")
  message(FATAL_ERROR "a level its solution does not win was shared (exit ${code}): ${refused}\n${err}")
endif()
string(JSON why GET "${refused}" error)

sim(code refused err --code "Lnot-a-level" --solution --until-settle)
if(NOT code EQUAL 3 OR NOT err MATCHES "the code is refused")
  message(FATAL_ERROR "a bad code was played (exit ${code}): ${refused}\n${err}")
endif()
