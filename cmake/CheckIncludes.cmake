# Run as a script: cmake -DRULES=<rules file> -DSOURCE_DIR=<src> -P CheckIncludes.cmake
cmake_minimum_required(VERSION 3.22)
# Fails, naming each crossing, when a file under src/<folder>/ includes a header of a folder that
# the folder's library does not link.
include(${RULES})
set(crossings)
foreach(folder ${KELSAR_FOLDERS})
  file(GLOB files ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cpp)
  foreach(file ${files})
    file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[A-Za-z0-9_]+/")
    foreach(line ${includes})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([A-Za-z0-9_]+)/([^\"]*)\".*" "\\1;\\2"
                           parts "${line}")
      list(GET parts 0 used)
      list(GET parts 1 header)
      if(NOT used IN_LIST KELSAR_ALLOWED_${folder})
        file(RELATIVE_PATH shown ${SOURCE_DIR}/.. ${file})
        list(APPEND crossings
             "${shown} includes ${used}/${header}, but kelsar_${folder} does not link kelsar_${used}")
      endif()
    endforeach()
  endforeach()
endforeach()
if(crossings)
  list(JOIN crossings "\n  " shown)
  message(FATAL_ERROR "Includes across subsystems that the declared links do not allow:\n  ${shown}")
endif()
