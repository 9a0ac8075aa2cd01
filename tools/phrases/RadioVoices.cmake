# Helpers of the sound generators (tools/phrases and tools/sounds). Both need sox and espeak-ng
# (Debian packages sox and espeak-ng, installed by tools/install-deps.sh).
find_program(ZENORA_SOX sox)
find_program(ZENORA_SOXI soxi)
find_program(ZENORA_ESPEAK espeak-ng)
if(NOT ZENORA_SOX OR NOT ZENORA_SOXI OR NOT ZENORA_ESPEAK)
  message(FATAL_ERROR "The sounds of the data folder are made with sox and espeak-ng: "
                      "install the Debian packages sox and espeak-ng (tools/install-deps.sh).")
endif()

# Reads a tab-separated table of ours into rows: comment lines ("#...") and empty lines are
# skipped; each row becomes a list of its fields in <prefix>_<i>, and <prefix>_COUNT their number.
# Every row must have <fields> fields; the table may not hold ";" (CMake's list separator).
function(zenora_read_table table fields prefix)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${table}")
  file(STRINGS "${table}" lines ENCODING UTF-8)
  set(count 0)
  foreach(line IN LISTS lines)
    if(line MATCHES "^#" OR line MATCHES "^[ \t]*$")
      continue()
    endif()
    string(REPLACE "\t" ";" row "${line}")
    list(LENGTH row n)
    if(NOT n EQUAL fields)
      message(FATAL_ERROR "${table}: a row needs ${fields} tab-separated fields: ${line}")
    endif()
    set(${prefix}_${count} "${row}" PARENT_SCOPE)
    math(EXPR count "${count} + 1")
  endforeach()
  set(${prefix}_COUNT ${count} PARENT_SCOPE)
endfunction()

# The speakers of tools/phrases/voices.tsv: ZENORA_VOICE_<key> holds "voice;pitch;speed".
function(zenora_read_voices)
  zenora_read_table("${CMAKE_SOURCE_DIR}/tools/phrases/voices.tsv" 4 voice)
  if(voice_COUNT EQUAL 0)
    return()
  endif()
  math(EXPR last "${voice_COUNT} - 1")
  foreach(i RANGE ${last})
    list(GET voice_${i} 0 key)
    list(SUBLIST voice_${i} 1 3 args)
    set(ZENORA_VOICE_${key} "${args}" PARENT_SCOPE)
  endforeach()
endfunction()

# One custom command that speaks <words> with the speaker <key> into <output> as a radio voice.
function(zenora_add_spoken_wav output key words)
  if(NOT DEFINED ZENORA_VOICE_${key})
    message(FATAL_ERROR "No speaker \"${key}\" in tools/phrases/voices.tsv (for ${output})")
  endif()
  set(script "${CMAKE_SOURCE_DIR}/tools/phrases/make_phrase.sh")
  add_custom_command(
    OUTPUT "${output}"
    COMMAND sh "${script}" "${output}" ${ZENORA_VOICE_${key}} "${words}"
    DEPENDS "${script}"
    VERBATIM)
endfunction()
