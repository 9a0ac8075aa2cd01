# Copies the data sources into the assembled data folder, keeping names exactly.
#   cmake -DSRC=<data/> -DDST=<Zenora! Data> -DSTAMP=<file> -P CopyData.cmake
file(GLOB_RECURSE files RELATIVE "${SRC}" "${SRC}/*")
foreach(f IN LISTS files)
  if(f STREQUAL "CMakeLists.txt")
    continue()
  endif()
  get_filename_component(dir "${DST}/${f}" DIRECTORY)
  file(MAKE_DIRECTORY "${dir}")
  file(COPY_FILE "${SRC}/${f}" "${DST}/${f}" ONLY_IF_DIFFERENT)
endforeach()
file(TOUCH "${STAMP}")
