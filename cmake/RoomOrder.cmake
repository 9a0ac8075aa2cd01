# The rooms from the bottom up: code of a room may use its own room and the rooms before it,
# never a room after it. Rooms joined by "+" stand on one level and use each other (the
# preferences are read by the input and the 3D world and edit both; a report names the roster's
# astronaut and a saved mission carries the report's state).
# This list is the one order: the build adds the rooms in it (CMakeLists.txt), the configure-time
# link check (Zenora.cmake) and the include check that ctest runs (CheckRoomIncludes.cmake) hold
# every room to it. Code outside every room (tests/, bench/) may use any room.
set(ZENORA_ROOM_ORDER
  platform/base
  platform/services
  platform/scene
  platform/gl
  platform/qt
  platform/sdl
  xml
  sim/state
  sim/flight
  sim/systems
  sim/input+sim/prefs+sim/scene3d
  sim/recording
  sim/loop
  sim/network
  console
  sim/panels
  sim/mission+sim/reports
  sim/app
  tools
  data)

# Every room, one by one, in that order.
string(REPLACE "+" ";" ZENORA_ROOMS "${ZENORA_ROOM_ORDER}")

# The room of a path relative to the source folder: "sim/flight/attitude/x.hpp" is in "sim/flight",
# "platform/base/text.hpp" in "platform/base"; "" for a path outside every room.
function(zenora_room_of path out)
  set(${out} "" PARENT_SCOPE)
  foreach(room IN LISTS ZENORA_ROOMS)
    string(FIND "${path}/" "${room}/" at)
    if(at EQUAL 0)
      set(${out} "${room}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
endfunction()

# The level of room <room> in the order (rooms joined by "+" share one); -1 outside every room.
function(zenora_room_level room out)
  set(${out} -1 PARENT_SCOPE)
  set(level 0)
  foreach(entry IN LISTS ZENORA_ROOM_ORDER)
    string(REPLACE "+" ";" members "${entry}")
    if(room IN_LIST members)
      set(${out} ${level} PARENT_SCOPE)
      return()
    endif()
    math(EXPR level "${level} + 1")
  endforeach()
endfunction()

# Sets <out> to TRUE when code of room <from> may use room <to>: its own level or one below it.
# Code outside every room, and what lies outside every room (system headers), are not bound.
function(zenora_room_may_use from to out)
  zenora_room_level("${from}" from_level)
  zenora_room_level("${to}" to_level)
  if(from_level LESS 0 OR to_level LESS 0 OR NOT to_level GREATER from_level)
    set(${out} TRUE PARENT_SCOPE)
  else()
    set(${out} FALSE PARENT_SCOPE)
  endif()
endfunction()
