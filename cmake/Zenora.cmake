# Build helpers shared by every room.

include(${CMAKE_CURRENT_LIST_DIR}/RoomOrder.cmake)

# Warnings and sanitizers for our own targets.
function(zenora_target_options target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  # GCC 12 inlines the standard library's string copies when it optimizes and then warns that
  # their memcpy may overlap itself, with sizes beyond any object ("accessing 9223372036854775810
  # or more bytes"), a false report that names char_traits.h, never a line of ours. Off for that
  # compiler's optimized builds only; every other warning stays an error.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
     AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE $<$<NOT:$<CONFIG:Debug>>:-Wno-restrict>)
  endif()
  if(ZENORA_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  if(ZENORA_SANITIZE)
    # GCC's "undefined" leaves out float-cast-overflow: a double turned into an integer it cannot
    # hold is undefined as well, and files and peers hand the program such doubles.
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined,float-cast-overflow -fno-omit-frame-pointer
                                             -fno-sanitize-recover=undefined,float-cast-overflow)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined,float-cast-overflow)
  endif()
endfunction()

if(ZENORA_SANITIZE)
  # Sanitized libraries must be linked into sanitized programs.
  add_link_options(-fsanitize=address,undefined,float-cast-overflow)
endif()

# A core library: standard library only. Qt is refused at configure time (see below).
function(zenora_core_library name)
  add_library(${name} STATIC ${ARGN})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  zenora_target_options(${name})
  set_property(GLOBAL APPEND PROPERTY ZENORA_CORE_TARGETS ${name})
endfunction()

# A library that may use Qt, SDL2 or OpenGL (views, platform implementations, network).
function(zenora_ui_library name)
  add_library(${name} STATIC ${ARGN})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  zenora_target_options(${name})
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
endfunction()

# The renderer's test body, made by the model generator from the render test's recipe into the
# target's own build folder (it is no part of the data folder the program ships); the folder is
# given to the target's code as the definition <define>.
#   zenora_render_test_model(<target> <define>)
function(zenora_render_test_model target define)
  set(dir "${CMAKE_CURRENT_BINARY_DIR}/models")
  set(recipe "${CMAKE_SOURCE_DIR}/tests/render/testModel.recipe")
  add_custom_command(
    OUTPUT "${dir}/testModel.obj" "${dir}/testModel.mtl"
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 $<TARGET_FILE:zenora-models> "${dir}" "${recipe}"
    DEPENDS zenora-models "${recipe}"
    COMMENT "Making the renderer's test model for ${target}"
    VERBATIM)
  add_custom_target(${target}_model DEPENDS "${dir}/testModel.obj")
  add_dependencies(${target} ${target}_model)
  target_compile_definitions(${target} PRIVATE ${define}="${dir}")
endfunction()

# One GoogleTest program per room, registered with ctest.
#   zenora_add_test(<room> SOURCES ... LIBS ... [QT] [TIMEOUT s] [SHARDS n] [ENTRIES name[/n]=filter ...])
# ENTRIES splits the program into ctest entries <room>_<name>, each running the tests of its
# GoogleTest filter, so that `ctest -j` runs them side by side. An entry written name/n is split
# further into n entries <room>_<name>_1 to _n, each running every n-th of its tests
# (GoogleTest's own sharding), and SHARDS n splits a program without ENTRIES the same way into
# <room>_1 to _n: every test runs in exactly one of them, a test added later too. The programs'
# main (tests/support/test_main.cpp) fails an entry whose filter and shard select no test, and the
# entry check (tests/entries_check.cmake) sees that each test runs in exactly one entry.
# QT tests run on the offscreen platform; leak checking is left to the core tests,
# since Qt's own one-time allocations would be reported as leaks. The time limits hold on a
# machine with every core busy (two busy processes per core beside the tests), where a
# sanitizer build runs three to four times as long as on an idle one: 20 minutes unless told.
function(zenora_add_test room)
  cmake_parse_arguments(T "QT;XVFB" "TIMEOUT;SHARDS" "SOURCES;LIBS;ENTRIES" ${ARGN})
  string(REPLACE "/" "_" tname "${room}")
  set(exe test_${tname})
  add_executable(${exe} ${T_SOURCES})
  zenora_target_options(${exe})
  target_link_libraries(${exe} PRIVATE ${T_LIBS} zenora_test_support zenora_test_main GTest::gtest GTest::gmock)
  target_compile_definitions(${exe} PRIVATE ZENORA_TEST_DATA_DIR="${ZENORA_DATA_DIR}"
                                            ZENORA_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  if(T_QT)
    set_target_properties(${exe} PROPERTIES AUTOMOC ON)
  endif()
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 1200)
  endif()
  set(entries "")
  # Shards of an entry: <entry>_1 to _n, each told its part through GoogleTest's sharding variables.
  set(sharded "")
  if(T_ENTRIES)
    foreach(entry ${T_ENTRIES})
      string(FIND "${entry}" "=" at)
      string(SUBSTRING "${entry}" 0 ${at} name)
      math(EXPR from "${at} + 1")
      string(SUBSTRING "${entry}" ${from} -1 filter)
      if(name MATCHES "^(.+)/([0-9]+)$")
        set(name ${CMAKE_MATCH_1})
        set(count ${CMAKE_MATCH_2})
        foreach(shard RANGE 1 ${count})
          add_test(NAME ${tname}_${name}_${shard} COMMAND ${exe} --gtest_filter=${filter})
          list(APPEND entries ${tname}_${name}_${shard})
          list(APPEND sharded "${tname}_${name}_${shard}|${count}|${shard}")
        endforeach()
      else()
        add_test(NAME ${tname}_${name} COMMAND ${exe} --gtest_filter=${filter})
        list(APPEND entries ${tname}_${name})
      endif()
    endforeach()
  elseif(T_SHARDS)
    foreach(shard RANGE 1 ${T_SHARDS})
      add_test(NAME ${tname}_${shard} COMMAND ${exe})
      list(APPEND entries ${tname}_${shard})
      list(APPEND sharded "${tname}_${shard}|${T_SHARDS}|${shard}")
    endforeach()
  elseif(T_XVFB)
    # -noreset: by default the X server starts itself afresh each time its last client leaves,
    # and a program that connects meanwhile (the next one a test starts, on a busy machine)
    # finds no display and ends.
    add_test(NAME ${tname} COMMAND xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" $<TARGET_FILE:${exe}>)
    list(APPEND entries ${tname})
  else()
    add_test(NAME ${tname} COMMAND ${exe})
    list(APPEND entries ${tname})
  endif()
  set(env "LC_ALL=C.UTF-8")
  if(ZENORA_SANITIZE)
    # Leaks inside system libraries (the desktop bus that SDL opens when a display is set) are
    # theirs to mend; the project's own are still reported.
    list(APPEND env "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/system_leaks.supp")
  endif()
  if(T_QT OR T_XVFB)
    list(APPEND env "ASAN_OPTIONS=detect_leaks=0")
  endif()
  if(T_QT AND NOT T_XVFB)
    list(APPEND env "QT_QPA_PLATFORM=offscreen")
  endif()
  set_tests_properties(${entries} PROPERTIES TIMEOUT ${T_TIMEOUT} ENVIRONMENT "${env}")
  foreach(shard ${sharded})
    string(REPLACE "|" ";" parts "${shard}")
    list(GET parts 0 test)
    list(GET parts 1 count)
    list(GET parts 2 index)
    math(EXPR index "${index} - 1")
    set_tests_properties(${test} PROPERTIES ENVIRONMENT "${env};GTEST_TOTAL_SHARDS=${count};GTEST_SHARD_INDEX=${index}")
  endforeach()
  add_dependencies(${exe} zenora_data)
endfunction()

# Refuse any core library that links Qt, directly or through another of our libraries.
function(_zenora_links_qt target result visited)
  set(${result} "" PARENT_SCOPE)
  if(target IN_LIST ${visited})
    return()
  endif()
  list(APPEND ${visited} ${target})
  set(${visited} ${${visited}} PARENT_SCOPE)
  get_target_property(libs ${target} LINK_LIBRARIES)
  get_target_property(ilibs ${target} INTERFACE_LINK_LIBRARIES)
  foreach(lib IN LISTS libs ilibs)
    if(lib MATCHES "^Qt6?::" OR lib MATCHES "^SDL2" OR lib MATCHES "^assimp")
      set(${result} ${lib} PARENT_SCOPE)
      return()
    endif()
    if(TARGET ${lib})
      _zenora_links_qt(${lib} sub ${visited})
      if(sub)
        set(${result} "${lib} -> ${sub}" PARENT_SCOPE)
        return()
      endif()
    endif()
  endforeach()
endfunction()

function(zenora_check_core_targets)
  get_property(cores GLOBAL PROPERTY ZENORA_CORE_TARGETS)
  foreach(core IN LISTS cores)
    set(seen "")
    _zenora_links_qt(${core} found seen)
    if(found)
      message(FATAL_ERROR "Core library ${core} must not depend on a UI framework, but links ${found}")
    endif()
  endforeach()
endfunction()

# Refuse a target of a room that links a library of a room above it (RoomOrder.cmake); the
# include check that ctest runs guards the headers.
function(_zenora_check_room_links dir)
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${dir})
  zenora_room_of("${rel}" room)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(libs ${target} LINK_LIBRARIES)
    get_target_property(ilibs ${target} INTERFACE_LINK_LIBRARIES)
    foreach(lib IN LISTS libs ilibs)
      if(NOT TARGET ${lib})
        continue()
      endif()
      get_target_property(imported ${lib} IMPORTED)
      if(imported)
        continue()
      endif()
      get_target_property(lib_dir ${lib} SOURCE_DIR)
      file(RELATIVE_PATH lib_rel ${CMAKE_SOURCE_DIR} ${lib_dir})
      zenora_room_of("${lib_rel}" lib_room)
      zenora_room_may_use("${room}" "${lib_room}" allowed)
      if(NOT allowed)
        message(FATAL_ERROR "${target} (room ${room}) must not link ${lib} of ${lib_room}, a room above it")
      endif()
    endforeach()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    _zenora_check_room_links(${subdir})
  endforeach()
endfunction()

function(zenora_check_room_links)
  foreach(room IN LISTS ZENORA_ROOMS)
    if(EXISTS ${CMAKE_SOURCE_DIR}/${room}/CMakeLists.txt)
      _zenora_check_room_links(${CMAKE_SOURCE_DIR}/${room})
    endif()
  endforeach()
endfunction()
