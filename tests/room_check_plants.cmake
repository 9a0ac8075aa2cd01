# The include check (cmake/CheckRoomIncludes.cmake) on small planted source trees: each case is
# one file that includes one header, and the check must refuse it or let it pass.
#   cmake -DZENORA_SOURCE_DIR=<source folder> -DWORK_DIR=<scratch folder> -P room_check_plants.cmake
cmake_minimum_required(VERSION 3.25)

# <name>|<including file>|<include line>|<header the line names, made in the tree>|<refused?>
set(cases
  "a lower room, quoted|sim/flight/a.cpp|#include \"sim/loop/main_loop.hpp\"|sim/loop/main_loop.hpp|YES"
  "a lower room, angle brackets|sim/flight/a.cpp|#include <sim/loop/main_loop.hpp>|sim/loop/main_loop.hpp|YES"
  "a lower room, beside the file|sim/flight/attitude/a.cpp|#include \"../../loop/main_loop.hpp\"|sim/loop/main_loop.hpp|YES"
  "an upper room, quoted|sim/loop/a.cpp|#include \"sim/app/startup.hpp\"|sim/app/startup.hpp|YES"
  "an upper room, angle brackets|sim/network/a.hpp|  #  include <sim/mission/files/mission_file.hpp>|sim/mission/files/mission_file.hpp|YES"
  "the platform, a simulator room|platform/base/a.cpp|#include \"sim/state/globals.hpp\"|sim/state/globals.hpp|YES"
  "the platform, a platform room above|platform/base/a.hpp|#include <platform/qt/app_platform.hpp>|platform/qt/app_platform.hpp|YES"
  "the XML toolkit, a simulator room|xml/a.cpp|#include \"sim/state/globals.hpp\"|sim/state/globals.hpp|YES"
  "the console, the application|console/core/a.cpp|#include \"sim/app/startup.hpp\"|sim/app/startup.hpp|YES"
  "a room below|sim/loop/a.cpp|#include <sim/flight/trajectory/trajectory.hpp>|sim/flight/trajectory/trajectory.hpp|NO"
  "a room of the same level|sim/prefs/a.cpp|#include \"sim/input/input_methods.hpp\"|sim/input/input_methods.hpp|NO"
  "the room itself, beside the file|sim/flight/a.cpp|#include \"b.hpp\"|sim/flight/b.hpp|NO"
  "a system header|sim/state/a.cpp|#include <vector>||NO"
  "a test helper|tests/a.cpp|#include \"sim/app/startup.hpp\"|sim/app/startup.hpp|NO")

set(failures "")
set(index 0)
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 name)
  list(GET fields 1 file)
  list(GET fields 2 line)
  list(GET fields 3 header)
  list(GET fields 4 refused)
  math(EXPR index "${index} + 1")
  set(tree "${WORK_DIR}/${index}")
  file(REMOVE_RECURSE "${tree}")
  # Every tree holds one ordinary file of a room as well, so the check has something to read.
  file(WRITE "${tree}/sim/state/ordinary.hpp" "#pragma once\n#include \"platform/base/text.hpp\"\n")
  file(WRITE "${tree}/platform/base/text.hpp" "#pragma once\n")
  file(WRITE "${tree}/${file}" "// planted\n${line}\n")
  if(header)
    file(WRITE "${tree}/${header}" "#pragma once\n")
  endif()
  execute_process(
    COMMAND ${CMAKE_COMMAND} -DZENORA_SOURCE_DIR=${tree} -P ${ZENORA_SOURCE_DIR}/cmake/CheckRoomIncludes.cmake
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(refused AND result EQUAL 0)
    string(APPEND failures "  ${name}: ${file} with '${line}' passed\n")
  elseif(refused AND NOT output MATCHES "${file} includes")
    string(APPEND failures "  ${name}: refused without naming ${file}:\n${output}\n")
  elseif(NOT refused AND NOT result EQUAL 0)
    string(APPEND failures "  ${name}: ${file} with '${line}' was refused:\n${output}\n")
  endif()
endforeach()
file(REMOVE_RECURSE "${WORK_DIR}")

if(failures)
  message(FATAL_ERROR "The include check judged planted files wrongly:\n${failures}")
endif()
list(LENGTH cases count)
message(STATUS "The include check judged ${count} planted files rightly")
