# Copies each file of SOURCE into DESTINATION unless DESTINATION already holds
# it. A file that is there is never replaced: the open dialog starts in the
# run-time Data/ folder, so results a user saved into a sample file must
# survive the next build.
#   cmake -DSOURCE=<folder> -DDESTINATION=<folder> -P CopyMissing.cmake
if(NOT IS_DIRECTORY "${SOURCE}" OR NOT DESTINATION)
  message(FATAL_ERROR "CopyMissing.cmake needs an existing SOURCE folder and a DESTINATION")
endif()
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${SOURCE}" "${SOURCE}/*")
foreach(file IN LISTS files)
  if(NOT EXISTS "${DESTINATION}/${file}")
    get_filename_component(folder "${DESTINATION}/${file}" DIRECTORY)
    file(COPY "${SOURCE}/${file}" DESTINATION "${folder}")
  endif()
endforeach()
