# The entry check (entries_check.cmake) on planted ctest entries of a planted test program
# (entries_plants.cpp), each case a build folder of its own holding only a CTestTestfile.cmake;
# and the planted program's own runs, which fail when their filter and shard select no test.
#   cmake -DCTEST=<ctest> -DPROGRAM=<entries_plants> -DCHECK=<entries_check.cmake>
#         -DWORK_DIR=<scratch folder> -P entries_check_plants.cmake
cmake_minimum_required(VERSION 3.25)

# The program's tests: Plants.One, .Two, .Three, .Skipped, .Fails; Shards/Sweep.Early/0 to /2 and
# Shards/Sweep.Late/0 to /2.
# <case>|<what the check must say, each part separated by &, or nothing when it must pass>|<entry> ...
# An entry is <name>,<filter>[,<shards>,<shard index from 0>[,<program>]]; the program is the
# planted one unless it is CMAKE, a program that knows nothing of GoogleTest, or MISSING, one not
# built.
set(sweeps "sweeps,Shards/*")
set(cases
  "each test once, by filters and shards||one,Plants.One rest_1,Plants.*-Plants.One,2,0 rest_2,Plants.*-Plants.One,2,1 ${sweeps}"
  "a mistyped filter|entry one runs no test&Plants.One runs in no entry|one,Plants.Onee rest,Plants.*-Plants.One ${sweeps}"
  "a test left out of a list|Shards/Sweep.Late/2 runs in no entry|plants,Plants.* early_0,Shards/Sweep.Early/0 early_1,Shards/Sweep.Early/1 early_2,Shards/Sweep.Early/2 late_0,Shards/Sweep.Late/0 late_1,Shards/Sweep.Late/1"
  "a test in two entries|Plants.Two runs in 2 entries: plants, two|plants,Plants.* two,Plants.Two ${sweeps}"
  "a shard left out|Plants.Three runs in no entry|plants_1,Plants.*,3,0 plants_2,Plants.*,3,1 ${sweeps}"
  "a program that would run its tests|does not write the tests an entry selects|plants,Plants.*,,,CMAKE ${sweeps}"
  "a program not built|entry plants: its program is not built|plants,Plants.*,,,MISSING ${sweeps}")

set(failures "")
set(index 0)
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 name)
  list(GET fields 1 expected)
  list(GET fields 2 planted)
  math(EXPR index "${index} + 1")
  set(dir "${WORK_DIR}/${index}")
  file(REMOVE_RECURSE "${dir}")
  set(testfile "")
  string(REPLACE " " ";" planted "${planted}")
  foreach(entry IN LISTS planted)
    string(REPLACE "," ";" parts "${entry}")
    list(LENGTH parts length)
    list(GET parts 0 entry_name)
    list(GET parts 1 filter)
    set(command "\"${PROGRAM}\"")
    if(length GREATER 4)
      list(GET parts 4 program)
      if(program STREQUAL "CMAKE")
        set(command "\"${CMAKE_COMMAND}\" \"-E\" \"echo\"")
      elseif(program STREQUAL "MISSING")
        set(command "\"${WORK_DIR}/no_such_program\"")
      endif()
    endif()
    set(env "LC_ALL=C.UTF-8")
    if(length GREATER 3)
      list(GET parts 2 shards)
      list(GET parts 3 shard)
      if(NOT shards STREQUAL "")
        string(APPEND env ";GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${shard}")
      endif()
    endif()
    string(APPEND testfile "add_test([=[${entry_name}]=] ${command} \"--gtest_filter=${filter}\")\n"
                           "set_tests_properties([=[${entry_name}]=] PROPERTIES ENVIRONMENT \"${env}\")\n")
  endforeach()
  file(WRITE "${dir}/CTestTestfile.cmake" "${testfile}")
  execute_process(COMMAND ${CMAKE_COMMAND} -DCTEST=${CTEST} -DBUILD_DIR=${dir} -DWORK_DIR=${dir}/check -P ${CHECK}
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(expected STREQUAL "" AND NOT result EQUAL 0)
    string(APPEND failures "  ${name}: refused:\n${output}\n")
  elseif(NOT expected STREQUAL "" AND result EQUAL 0)
    string(APPEND failures "  ${name}: passed:\n${output}\n")
  elseif(NOT expected STREQUAL "")
    string(REPLACE "&" ";" parts "${expected}")
    foreach(part IN LISTS parts)
      string(FIND "${output}" "${part}" at)
      if(at EQUAL -1)
        string(APPEND failures "  ${name}: refused without saying '${part}':\n${output}\n")
      endif()
    endforeach()
  endif()
endforeach()

# The planted program run as an entry would run it:
# <case>|<filter>|<shards>|<shard index>|<what the failed run says, or nothing when it must pass>
set(runs
  "a filter that selects a test|Plants.One|||"
  "a filter that selects only a skipped test|Plants.Skipped|||"
  "a filter that selects a failing test|Plants.Fails|||planted failure"
  "a mistyped filter|Plants.Onee|||No test ran: the filter 'Plants.Onee' selects none"
  "a shard that the filter leaves empty|Plants.One|2|1|No test ran: the filter 'Plants.One' in shard 1"
  "a shard of the filter's tests|Plants.*-Plants.Fails|2|1|")
foreach(run IN LISTS runs)
  string(REPLACE "|" ";" fields "${run}")
  list(GET fields 0 name)
  list(GET fields 1 filter)
  list(GET fields 2 shards)
  list(GET fields 3 shard)
  list(GET fields 4 said)
  set(env "")
  if(NOT shards STREQUAL "")
    set(env GTEST_TOTAL_SHARDS=${shards} GTEST_SHARD_INDEX=${shard})
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E env ${env} ${PROGRAM} --gtest_filter=${filter}
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  string(FIND "${output}" "${said}" at)
  if(said AND result EQUAL 0)
    string(APPEND failures "  the program run with ${name}: passed:\n${output}\n")
  elseif(said AND at EQUAL -1)
    string(APPEND failures "  the program run with ${name}: failed without saying '${said}':\n${output}\n")
  elseif(NOT said AND NOT result EQUAL 0)
    string(APPEND failures "  the program run with ${name}: failed:\n${output}\n")
  endif()
endforeach()
file(REMOVE_RECURSE "${WORK_DIR}")

if(failures)
  message(FATAL_ERROR "The entry check or the test programs' main judged planted entries wrongly:\n${failures}")
endif()
list(LENGTH cases count)
list(LENGTH runs run_count)
message(STATUS "The entry check judged ${count} planted sets of entries rightly, and the test programs' main ${run_count} planted runs")
