# The simulator end to end on the shipped level 1: its own solution wins it; a finger that spends all the ink on
# lines far from the balls' way settles it lost.
#   cmake -DSIM=<inkfall-sim> -DCONTENT=<content dir> -DFIXTURES=<tests/app/fixtures> -DWORK=<scratch dir>
#         -P sim_test.cmake

foreach(required SIM CONTENT FIXTURES WORK)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "sim_test.cmake needs -D${required}=...")
  endif()
endforeach()

# Runs the simulator with the given arguments and puts its summary line's JSON in `out`.
function(run_sim out)
  execute_process(
    COMMAND "${SIM}" --content "${CONTENT}" --level 1 --until-settle ${ARGN}
    OUTPUT_VARIABLE stdout
    ERROR_VARIABLE stderr
    RESULT_VARIABLE code
    TIMEOUT 120)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "inkfall-sim ${ARGN} exited with ${code}:\n${stderr}")
  endif()
  string(STRIP "${stdout}" stdout)
  string(REGEX REPLACE ".*\n" "" summary "${stdout}")  # the last line; anything before it is not ours
  string(JSON won ERROR_VARIABLE problem GET "${summary}" won)
  if(problem)
    message(FATAL_ERROR "inkfall-sim ${ARGN} printed no summary line: '${stdout}' (${problem})")
  endif()
  set(${out} "${summary}" PARENT_SCOPE)
endfunction()

function(expect summary key expected what)
  string(JSON actual GET "${summary}" ${key})
  if(NOT actual STREQUAL expected)
    message(SEND_ERROR "${what}: expected \"${key}\": ${expected}, got ${actual} in ${summary}")
  endif()
endfunction()

run_sim(solved --solution)
expect("${solved}" won ON "the level's solution")
expect("${solved}" status SETTLE "the level's solution")

set(log "${WORK}/sim_waste_ink.log")
file(REMOVE "${log}")
run_sim(wasted --input "${FIXTURES}/waste_ink.json" --log "${log}")
expect("${wasted}" won OFF "ink spent on useless lines")
expect("${wasted}" status SETTLE "ink spent on useless lines")
expect("${wasted}" collected 1 "ink spent on useless lines")  # one lands in the box as the loss is shown
file(READ "${log}" lines)
string(FIND "${lines}" "The brush is out of ink....." at)
if(at EQUAL -1)
  message(SEND_ERROR "ink spent on useless lines: the strokes never ran out of ink (see ${log})")
endif()
