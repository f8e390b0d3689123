# Every folder under src/ is a static library of its own, kelsar_<folder>. Its LINKS are the
# libraries it may use: an include of another folder's header that these links (followed through)
# do not allow fails the build, in the include check below.

define_property(GLOBAL PROPERTY KELSAR_LIBRARIES BRIEF_DOCS "src/ folders built as libraries"
                FULL_DOCS "The folders under src/ that kelsar_library() made libraries of.")

function(kelsar_library folder)
  cmake_parse_arguments(ARG "" "" "LINKS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  set(target kelsar_${folder})
  add_library(${target} STATIC ${sources})
  # src/ is the include root: an include across folders names its folder.
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${target} PUBLIC ${ARG_LINKS})
  add_dependencies(${target} kelsar_include_check)
  set_property(GLOBAL APPEND PROPERTY KELSAR_LIBRARIES ${folder})
endfunction()

# The kelsar_ libraries `target` links, directly or through others.
function(kelsar_reachable target out)
  set(seen)
  set(queue ${target})
  while(queue)
    list(POP_FRONT queue current)
    get_target_property(links ${current} LINK_LIBRARIES)
    if(NOT links)
      continue()
    endif()
    foreach(link ${links})
      if(link MATCHES "^kelsar_" AND TARGET ${link} AND NOT link IN_LIST seen)
        list(APPEND seen ${link})
        list(APPEND queue ${link})
      endif()
    endforeach()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

# Writes what each folder may include (itself and the folders of the libraries it reaches) for
# the include check, which runs before any library is compiled, on every build.
function(kelsar_write_include_rules)
  get_property(folders GLOBAL PROPERTY KELSAR_LIBRARIES)
  set(rules "set(KELSAR_FOLDERS \"${folders}\")\n")
  foreach(folder ${folders})
    kelsar_reachable(kelsar_${folder} reached)
    set(allowed ${folder})
    foreach(lib ${reached})
      string(REGEX REPLACE "^kelsar_" "" name ${lib})
      list(APPEND allowed ${name})
    endforeach()
    string(APPEND rules "set(KELSAR_ALLOWED_${folder} \"${allowed}\")\n")
  endforeach()
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/kelsar-include-rules.cmake CONTENT "${rules}")
endfunction()
