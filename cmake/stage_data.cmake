# Copies data/ into the game folder. "Ini" is copied only when the game folder
# has none, so a player's progress and settings survive a rebuild.
file(MAKE_DIRECTORY ${DST})
file(GLOB_RECURSE _files RELATIVE ${SRC} ${SRC}/*)
foreach(f ${_files})
  if(f STREQUAL "Ini")
    if(NOT EXISTS ${DST}/Ini)
      configure_file(${SRC}/${f} ${DST}/${f} COPYONLY)
    endif()
  elseif(f MATCHES "^String/")
    # String tables are read from Data/String/ in the game folder.
    configure_file(${SRC}/${f} ${DST}/Data/${f} COPYONLY)
  else()
    configure_file(${SRC}/${f} ${DST}/${f} COPYONLY)
  endif()
endforeach()
