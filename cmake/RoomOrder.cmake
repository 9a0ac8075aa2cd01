# Which room may use which. The shared state, the flight and the systems are the lower rooms, in
# that order: code there may use its own room and the lower rooms before it, the platform and the
# XML toolkit, and nothing of the rooms above them (loop, input, panels, 3D, mission, network,
# reports, recording, preferences, application, console), which all read and drive it.
# Read by the configure-time link check (Zenora.cmake) and by the include check that ctest runs
# (CheckRoomIncludes.cmake), so both hold the same rule.
set(ZENORA_LOWER_ROOMS sim/state sim/flight sim/systems)
set(ZENORA_SHARED_ROOMS platform xml)

# The room of a path relative to the source folder: "sim/flight/attitude/x.hpp" is in "sim/flight",
# "platform/base/text.hpp" in "platform"; "" for a path outside every room.
function(zenora_room_of path out)
  if(path MATCHES "^(sim/[A-Za-z0-9_]+)(/|$)")
    set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
  elseif(path MATCHES "^([A-Za-z0-9_]+)(/|$)")
    set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
  else()
    set(${out} "" PARENT_SCOPE)
  endif()
endfunction()

# Sets <out> to TRUE when code of room <from> may use room <to>. Only the lower rooms are bound.
function(zenora_room_may_use from to out)
  set(${out} TRUE PARENT_SCOPE)
  list(FIND ZENORA_LOWER_ROOMS "${from}" from_index)
  if(from_index LESS 0 OR to IN_LIST ZENORA_SHARED_ROOMS)
    return()
  endif()
  list(FIND ZENORA_LOWER_ROOMS "${to}" to_index)
  if(to_index LESS 0 OR to_index GREATER from_index)
    set(${out} FALSE PARENT_SCOPE)
  endif()
endfunction()
