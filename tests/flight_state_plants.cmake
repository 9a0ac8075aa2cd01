# The check of the core's writable variables (flight_state_statics.cmake) on a planted library
# that holds one variable of every kind: none carried by a saved mission, none reviewed, so the
# check must fail and name each one.
#   cmake -DOBJDUMP=<objdump> -DPLANTS=<library> -DCHECK=<check script> -DWORK_DIR=<scratch folder>
#         -P flight_state_plants.cmake
cmake_minimum_required(VERSION 3.25)

file(MAKE_DIRECTORY ${WORK_DIR})
file(WRITE ${WORK_DIR}/libraries.txt "${PLANTS}\n")
file(WRITE ${WORK_DIR}/reviewed.txt "# nothing reviewed\n")
find_program(TRUE_PROGRAM true REQUIRED)
execute_process(COMMAND ${CMAKE_COMMAND} -DOBJDUMP=${OBJDUMP} -DLIBRARY_LIST=${WORK_DIR}/libraries.txt
                        -DSAVED_LISTER=${TRUE_PROGRAM} -DREVIEWED=${WORK_DIR}/reviewed.txt -P ${CHECK}
                RESULT_VARIABLE failed OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT failed)
  message(FATAL_ERROR "The check let the planted variables pass:\n${out}${err}")
endif()
set(missed "")
foreach(name "plants::namespaceGlobal" "plants::namespaceStatic" "plants::inlineVariable" "plants::threadLocal"
             "plants::Holder::member" "plants::(anonymous namespace)::anonymous" "plants::touch()::functionStatic"
             "globalStatic")
  string(FIND "${err}" " ${name}\n" at)
  if(at LESS 0)
    string(APPEND missed "\n  ${name}")
  endif()
endforeach()
if(missed)
  message(FATAL_ERROR "The check did not name these planted variables:${missed}\nIt said:\n${err}")
endif()
