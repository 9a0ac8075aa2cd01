# The check of the core's writable variables (flight_state_statics.cmake) on a planted library
# that holds one variable of every kind: none carried by a saved mission, none reviewed, so the
# check must fail and name each one. Reviewed as started afresh by every new flight, which no
# reset gives back, they fail it again, each named.
#   cmake -DOBJDUMP=<objdump> -DPLANTS=<library> -DCHECK=<check script> -DWORK_DIR=<scratch folder>
#         -P flight_state_plants.cmake
cmake_minimum_required(VERSION 3.25)

file(MAKE_DIRECTORY ${WORK_DIR})
file(WRITE ${WORK_DIR}/libraries.txt "${PLANTS}\n")
find_program(TRUE_PROGRAM true REQUIRED)
set(planted "plants::namespaceGlobal" "plants::namespaceStatic" "plants::inlineVariable" "plants::threadLocal"
            "plants::Holder::member" "plants::(anonymous namespace)::anonymous" "plants::touch()::functionStatic"
            "globalStatic")

# Runs the check on the planted library with `reviewedText` as the reviewed list and the listers
# naming nothing; it must fail and name every planted variable, after `says`.
function(expect_named reviewedText says)
  file(WRITE ${WORK_DIR}/reviewed.txt "${reviewedText}")
  execute_process(COMMAND ${CMAKE_COMMAND} -DOBJDUMP=${OBJDUMP} -DLIBRARY_LIST=${WORK_DIR}/libraries.txt
                          -DSAVED_LISTER=${TRUE_PROGRAM} -DFRESH_LISTER=${TRUE_PROGRAM}
                          -DREVIEWED=${WORK_DIR}/reviewed.txt -P ${CHECK}
                  RESULT_VARIABLE failed OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT failed)
    message(FATAL_ERROR "The check let the planted variables pass:\n${out}${err}")
  endif()
  # CMake wraps the message's lines.
  string(REGEX REPLACE "[ \n]+" " " flat "${err}")
  string(FIND "${flat}" "${says}" saysAt)
  if(saysAt LESS 0)
    message(FATAL_ERROR "The check did not say \"${says}\". It said:\n${err}")
  endif()
  set(missed "")
  foreach(name IN LISTS planted)
    string(FIND "${err}" " ${name}\n" at)
    if(at LESS 0)
      string(APPEND missed "\n  ${name}")
    endif()
  endforeach()
  if(missed)
    message(FATAL_ERROR "The check did not name these planted variables:${missed}\nIt said:\n${err}")
  endif()
endfunction()

expect_named("# nothing reviewed\n" "not reviewed:")
set(markedFresh "")
foreach(name IN LISTS planted)
  string(APPEND markedFresh "${name} | new flight: planted\n")
endforeach()
expect_named("${markedFresh}" "leaves them as they were")
