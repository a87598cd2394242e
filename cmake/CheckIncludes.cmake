# Fails on an include that breaks the layer rules, naming the file and the include:
#   - platform/ never includes game/;
#   - game/ includes the standard library, platform/ and game/ only, and no private
#     platform folder;
#   - no folder includes another folder's detail/ or internal/ (tests/platform/<folder>
#     is <folder>'s own);
#   - a platform folder includes only folders on the lines above its own in
#     platform/layers.txt, and no platform file includes platform/Engine.h.
# Also that docs/engine.md lists the same layers.
# Reads platform/, game/, tests/ and benchmarks/; tools/ (generators, fuzz targets)
# may reach inside the readers it drives.
#   cmake -DHW_SOURCE_DIR=. -P cmake/CheckIncludes.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/Layers.cmake)
get_filename_component(root "${HW_SOURCE_DIR}" ABSOLUTE)
hw_read_layers(${root}/platform/layers.txt)

set(std_headers
  algorithm any array atomic barrier bit bitset cassert cctype cerrno cfenv cfloat charconv
  chrono cinttypes climits clocale cmath codecvt compare complex concepts condition_variable
  coroutine csetjmp csignal cstdarg cstddef cstdint cstdio cstdlib cstring ctime cuchar cwchar
  cwctype deque exception execution filesystem format forward_list fstream functional future
  initializer_list iomanip ios iosfwd iostream istream iterator latch limits list locale map
  memory memory_resource mutex new numbers numeric optional ostream queue random ranges ratio
  regex scoped_allocator semaphore set shared_mutex source_location span sstream stack
  stdexcept stop_token streambuf string string_view syncstream system_error thread tuple
  type_traits typeindex typeinfo unordered_map unordered_set utility valarray variant vector
  version)

set(faults "")
macro(fault text)
  string(APPEND faults "  ${text}\n")
endmacro()

# Every platform folder has its line, and every name on a line is a folder.
file(GLOB entries RELATIVE ${root}/platform ${root}/platform/*)
foreach(entry IN LISTS entries)
  if(IS_DIRECTORY ${root}/platform/${entry} AND NOT DEFINED HW_LAYER_RANK_${entry})
    fault("platform/${entry}: no line of platform/layers.txt places it")
  endif()
endforeach()
foreach(folder IN LISTS HW_LAYER_FOLDERS)
  if(NOT IS_DIRECTORY ${root}/platform/${folder})
    fault("platform/layers.txt: there is no folder platform/${folder}")
  endif()
endforeach()

# docs/engine.md shows the order in the first block under "## Layers": each line's
# folders, then its description after two spaces or more.
file(STRINGS ${root}/docs/engine.md doc)
set(section FALSE)
set(in_block FALSE)
set(documented "")
foreach(line IN LISTS doc)
  if(line MATCHES "^## ")
    set(section FALSE)
    if(line STREQUAL "## Layers")
      set(section TRUE)
    endif()
  elseif(section AND line MATCHES "^```")
    if(in_block)
      break()
    endif()
    set(in_block TRUE)
  elseif(in_block)
    string(REGEX REPLACE "  .*" "" names "${line}")
    list(APPEND documented "${names}")
  endif()
endforeach()
if(NOT documented STREQUAL HW_LAYER_LINES)
  fault("docs/engine.md: its list under \"## Layers\" is not the order of platform/layers.txt")
endif()

file(GLOB_RECURSE files RELATIVE ${root}
  ${root}/platform/*.h ${root}/platform/*.cpp ${root}/game/*.h ${root}/game/*.cpp
  ${root}/tests/*.h ${root}/tests/*.cpp ${root}/benchmarks/*.h ${root}/benchmarks/*.cpp)
foreach(file IN LISTS files)
  set(folder "")
  if(file MATCHES "^platform/([^/]+)/")
    set(side platform)
    set(folder ${CMAKE_MATCH_1})
  elseif(file MATCHES "^platform/")
    set(side umbrella)
  elseif(file MATCHES "^game/")
    set(side game)
  else()
    set(side other)
    if(file MATCHES "^tests/platform/([^/]+)/")
      set(folder ${CMAKE_MATCH_1})
    endif()
  endif()
  file(STRINGS ${root}/${file} lines REGEX "^[ \t]*#[ \t]*include")
  foreach(line IN LISTS lines)
    if(line MATCHES "include[ \t]*<([^>]+)>")
      set(angled TRUE)
    elseif(line MATCHES "include[ \t]*\"([^\"]+)\"")
      set(angled FALSE)
    else()
      continue()
    endif()
    set(inc ${CMAKE_MATCH_1})
    set(to "")
    if(inc MATCHES "^platform/([^/]+)/")
      set(to ${CMAKE_MATCH_1})
    endif()

    if(side STREQUAL "platform" AND inc MATCHES "^game/")
      fault("${file}: includes ${inc}: platform/ never includes game/")
    endif()
    if(side STREQUAL "game")
      if(angled AND NOT inc IN_LIST std_headers)
        fault("${file}: includes <${inc}>: only platform/ includes third-party headers")
      elseif(NOT angled AND NOT inc MATCHES "^(game|platform)/")
        fault("${file}: includes ${inc}: game/ includes only game/ and platform/")
      elseif(to IN_LIST HW_PRIVATE_FOLDERS)
        fault("${file}: includes ${inc}: platform/${to} is the platform's own")
      endif()
    endif()
    if(inc MATCHES "/(detail|internal)/")
      if(side STREQUAL "game" OR NOT to STREQUAL folder)
        fault("${file}: includes ${inc}: another folder's ${CMAKE_MATCH_1}/")
      endif()
    endif()
    if(side STREQUAL "platform" AND inc MATCHES "^platform/")
      if(to STREQUAL "")
        fault("${file}: includes ${inc}: the game's umbrella, above every platform folder")
      elseif(NOT to STREQUAL folder AND DEFINED HW_LAYER_RANK_${folder})
        if(NOT DEFINED HW_LAYER_RANK_${to})
          fault("${file}: includes ${inc}: platform/${to} has no line in platform/layers.txt")
        elseif(NOT HW_LAYER_RANK_${to} LESS HW_LAYER_RANK_${folder})
          fault("${file}: includes ${inc}: ${to} is not below ${folder} in platform/layers.txt")
        endif()
      endif()
    endif()
  endforeach()
endforeach()

if(faults)
  message(FATAL_ERROR "Against the layer rules:\n${faults}")
endif()
