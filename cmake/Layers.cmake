# The platform's layer order, written once in platform/layers.txt, read by the build
# (platform/CMakeLists.txt) and by the include check (CheckIncludes.cmake).

# Sets HW_LAYER_FOLDERS (lowest first), HW_LAYER_RANK_<folder> (its line, from 0),
# HW_LAYER_LINES (each line's folders, space-separated) and HW_PRIVATE_FOLDERS (the
# folders game code may not see).
function(hw_read_layers file)
  file(STRINGS ${file} lines)
  set(rank 0)
  set(folders "")
  set(layer_lines "")
  set(private "")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "#.*" "" line "${line}")
    string(STRIP "${line}" line)
    if(line STREQUAL "")
      continue()
    endif()
    if(line MATCHES "^private:(.*)")
      separate_arguments(names UNIX_COMMAND "${CMAKE_MATCH_1}")
      list(APPEND private ${names})
      continue()
    endif()
    separate_arguments(names UNIX_COMMAND "${line}")
    list(JOIN names " " joined)
    list(APPEND layer_lines "${joined}")
    foreach(name IN LISTS names)
      set(HW_LAYER_RANK_${name} ${rank} PARENT_SCOPE)
      list(APPEND folders ${name})
    endforeach()
    math(EXPR rank "${rank} + 1")
  endforeach()
  set(HW_LAYER_FOLDERS ${folders} PARENT_SCOPE)
  set(HW_LAYER_LINES ${layer_lines} PARENT_SCOPE)
  set(HW_PRIVATE_FOLDERS ${private} PARENT_SCOPE)
endfunction()

# Links each header under `from` into `to`, keeping its relative path; with SKIP_PRIVATE,
# not those under a detail/ or internal/ folder. Links to files only: a linked folder
# would let a later clean-up reach into the sources.
function(hw_link_headers from to)
  cmake_parse_arguments(PARSE_ARGV 2 arg "SKIP_PRIVATE" "" "")
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS RELATIVE ${from} ${from}/*.h)
  foreach(header IN LISTS headers)
    if(arg_SKIP_PRIVATE AND header MATCHES "(^|/)(detail|internal)/")
      continue()
    endif()
    get_filename_component(dir ${to}/${header} DIRECTORY)
    file(MAKE_DIRECTORY ${dir})
    file(CREATE_LINK ${from}/${header} ${to}/${header} SYMBOLIC)
  endforeach()
endfunction()
