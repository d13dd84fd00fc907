# cmake -DPROGRAM=<benchmark program> -DFILTER=<regex> -DMIN_ROUNDS=<n> -P CheckBenchmarkRounds.cmake
# Runs the benchmarks the filter selects, briefly, and fails unless each ran at least MIN_ROUNDS timed
# rounds: a comparison that rests on one round reports that round's first-touch costs, not the work.
# It checks how the benchmarks are run, never how fast they are.
execute_process(COMMAND "${PROGRAM}" "--benchmark_filter=${FILTER}" --benchmark_min_time=0.01
                        --benchmark_format=json
                OUTPUT_VARIABLE report RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} failed: ${status}")
endif()
string(JSON count LENGTH "${report}" benchmarks)
if(count EQUAL 0)
  message(FATAL_ERROR "no benchmark matches ${FILTER}")
endif()
math(EXPR last "${count} - 1")
foreach(index RANGE ${last})
  string(JSON name GET "${report}" benchmarks ${index} name)
  string(JSON rounds GET "${report}" benchmarks ${index} iterations)
  if(rounds LESS MIN_ROUNDS)
    message(FATAL_ERROR "${name} ran ${rounds} timed round(s); at least ${MIN_ROUNDS} are needed")
  endif()
  message(STATUS "${name}: ${rounds} rounds")
endforeach()
