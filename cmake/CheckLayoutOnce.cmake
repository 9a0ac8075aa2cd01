# Fails when a rectangle of the panels' layout (sim/panels/panel_layout.hpp) is written out again as
# its four numbers in a panel's control table, the panel art or a panel window: a second copy is
# where a control and the picture painted round it start to drift apart.
# Run by ctest:  cmake -DZENORA_SOURCE_DIR=<source folder> -P CheckLayoutOnce.cmake
cmake_minimum_required(VERSION 3.25)

if(NOT ZENORA_SOURCE_DIR)
  message(FATAL_ERROR "Give the source folder as -DZENORA_SOURCE_DIR=<folder>")
endif()

set(layout sim/panels/panel_layout.hpp)
set(number_rule "([0-9]+), *([0-9]+), *([0-9]+), *([0-9]+)")
file(STRINGS ${ZENORA_SOURCE_DIR}/${layout} layout_lines
     REGEX "^(namespace [A-Za-z0-9_]+ \\{|inline constexpr Rect [A-Za-z0-9_]+\\{${number_rule}\\};)")
set(names "")
set(copies "")
set(group "")
foreach(line IN LISTS layout_lines)
  if(line MATCHES "^namespace ([A-Za-z0-9_]+)")
    set(group ${CMAKE_MATCH_1})
    continue()
  endif()
  string(REGEX MATCH "Rect ([A-Za-z0-9_]+)\\{${number_rule}\\}" _ "${line}")
  list(APPEND names "layout::${group}::${CMAKE_MATCH_1}")
  # The same four numbers in a list, none of them part of a longer number.
  list(APPEND copies "(^|[^0-9.])${CMAKE_MATCH_2} *, *${CMAKE_MATCH_3} *, *${CMAKE_MATCH_4} *, *${CMAKE_MATCH_5}($|[^0-9.])")
endforeach()
list(LENGTH names declared)
if(declared EQUAL 0)
  message(FATAL_ERROR "No rectangle found in ${layout}")
endif()

file(GLOB_RECURSE files RELATIVE ${ZENORA_SOURCE_DIR}
     ${ZENORA_SOURCE_DIR}/sim/panels/*.hpp ${ZENORA_SOURCE_DIR}/sim/panels/*.cpp)
list(REMOVE_ITEM files ${layout})

set(faults "")
foreach(file IN LISTS files)
  file(READ ${ZENORA_SOURCE_DIR}/${file} text)
  foreach(name copy IN ZIP_LISTS names copies)
    if(text MATCHES "${copy}")
      file(STRINGS ${ZENORA_SOURCE_DIR}/${file} lines REGEX "${copy}")
      list(GET lines 0 line)
      string(STRIP "${line}" line)
      string(APPEND faults "  ${file}: ${line}\n    (write ${name})\n")
    endif()
  endforeach()
endforeach()

if(faults)
  message(FATAL_ERROR "A rectangle of ${layout} is written again:\n${faults}")
endif()
list(LENGTH files checked)
message(STATUS "${declared} rectangles of ${layout} are written once (${checked} files checked)")
