# The simulator on the boards: the race, where a finger that only taps finishes the track, a good line wins and
# a drag off the edge falls, and the practice board, where one stroke shapes the bar.
#   cmake -DSIM=<inkfall-sim> -DCONTENT=<content dir> -DFIXTURES=<tests/app/fixtures> -P boards_test.cmake

foreach(required SIM CONTENT FIXTURES)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "boards_test.cmake needs -D${required}=...")
  endif()
endforeach()

function(run_sim out)
  execute_process(
    COMMAND "${SIM}" --content "${CONTENT}" ${ARGN}
    OUTPUT_VARIABLE stdout
    ERROR_VARIABLE stderr
    RESULT_VARIABLE code
    TIMEOUT 120)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "inkfall-sim ${ARGN} exited with ${code}:\n${stderr}")
  endif()
  string(STRIP "${stdout}" stdout)
  string(REGEX REPLACE ".*\n" "" summary "${stdout}")
  set(${out} "${summary}" PARENT_SCOPE)
endfunction()

function(expect summary key pattern what)
  string(JSON actual ERROR_VARIABLE problem GET "${summary}" ${key})
  if(problem OR NOT actual MATCHES "${pattern}")
    message(SEND_ERROR "${what}: expected \"${key}\" to match ${pattern} in ${summary}")
  endif()
endfunction()

run_sim(held --race --input "${FIXTURES}/race_tap.json" --until-settle)
expect("${held}" status "^SETTLE$" "a race the finger only starts")
expect("${held}" runner_status "^VICTORY1?$" "a race the finger only starts")
expect("${held}" ranking "^[1-4]$" "a race the finger only starts")

# Taking the inside of both bends and steering round the obstacles wins: the race can be won.
run_sim(line --race --input "${FIXTURES}/race_inside_line.json" --until-settle)
expect("${line}" ranking "^1$" "the inside line")
expect("${line}" won "^ON$" "the inside line")

run_sim(fell --race --input "${FIXTURES}/race_drag_off.json" --until-settle)
expect("${fell}" runner_status "^DEAD$" "a drag off the edge")
expect("${fell}" won "^OFF$" "a drag off the edge")

run_sim(sketched --sketch --input "${FIXTURES}/sketch_stroke.json" --frames 200)
expect("${sketched}" bar_points "^21$" "one stroke on the practice board")

execute_process(COMMAND "${SIM}" --content "${CONTENT}" --race --sketch RESULT_VARIABLE code OUTPUT_QUIET ERROR_QUIET)
if(NOT code EQUAL 2)
  message(SEND_ERROR "--race with --sketch: expected exit code 2, got ${code}")
endif()
