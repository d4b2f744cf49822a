# cmake -DSOURCE=<folder> -DDESTINATION=<folder> -P CopyFonts.cmake: copies the font files that
# exist; without fetched fonts there is nothing to copy, and the app falls back to other fonts.
if(NOT IS_DIRECTORY "${SOURCE}")
  return()
endif()
file(GLOB fonts LIST_DIRECTORIES false "${SOURCE}/*")
if(fonts)
  file(MAKE_DIRECTORY "${DESTINATION}")
  file(COPY ${fonts} DESTINATION "${DESTINATION}")
endif()
