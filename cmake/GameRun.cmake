# One end-to-end run of the game binary as a test (tests/app/expect_run.sh): it passes when
# the run exits with STATUS and its output holds TEXT (any output when TEXT is left out).
# With KILLED instead of STATUS the game is killed outright (SIGKILL) once its output holds
# the whole line TEXT, and the test passes when it was (tests/app/kill_at_marker.sh).
#
#   hw_game_run(TEST STATUS code|KILLED [TEXT text] [SCENE scene] [SCENARIO file]
#               [SAVE folder] [FRESH] [AFTER test] [TIMEOUT seconds] [WINDOWED]
#               [LAUNCHER command...] [ARGS game options...])
#
# The run is headless unless WINDOWED, and saves in save/<SAVE> of the calling folder's
# build folder (SAVE defaults to TEST). FRESH empties that folder first, in a test
# TEST.clean; AFTER plays on what the test named left, after it (a restart of the game,
# as a player has it). SCENARIO is read from the calling folder unless given whole.
# LAUNCHER runs the game through another command (env -u DISPLAY).
function(hw_game_run test)
  cmake_parse_arguments(PARSE_ARGV 1 run "FRESH;WINDOWED;KILLED"
                        "STATUS;TEXT;SCENE;SCENARIO;SAVE;AFTER;TIMEOUT" "LAUNCHER;ARGS")
  set(scripts ${PROJECT_SOURCE_DIR}/tests/app)
  if(run_KILLED)
    set(runner ${scripts}/kill_at_marker.sh $<TARGET_FILE:hearthwork>)
  elseif(DEFINED run_STATUS)
    set(runner ${scripts}/expect_run.sh $<TARGET_FILE:hearthwork> ${run_STATUS})
  else()
    message(FATAL_ERROR "hw_game_run(${test}): STATUS or KILLED is missing")
  endif()
  if(NOT DEFINED run_SAVE)
    set(run_SAVE ${test})
  endif()
  if(NOT DEFINED run_TIMEOUT)
    set(run_TIMEOUT 600)
  endif()
  set(save ${CMAKE_CURRENT_BINARY_DIR}/save/${run_SAVE})

  set(options --save-dir ${save})
  if(NOT run_WINDOWED)
    list(PREPEND options --headless)
  endif()
  if(DEFINED run_SCENE)
    list(APPEND options --scene ${run_SCENE})
  endif()
  if(DEFINED run_SCENARIO)
    cmake_path(ABSOLUTE_PATH run_SCENARIO BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
    list(APPEND options --scenario ${run_SCENARIO})
  endif()

  add_test(NAME ${test}
           COMMAND ${run_LAUNCHER} sh ${runner} "${run_TEXT}" ${options} ${run_ARGS})
  set_tests_properties(${test} PROPERTIES TIMEOUT ${run_TIMEOUT})

  if(run_FRESH)
    add_test(NAME ${test}.clean COMMAND ${CMAKE_COMMAND} -E rm -rf ${save})
    set_tests_properties(${test}.clean PROPERTIES FIXTURES_SETUP ${test}.fresh)
    set_property(TEST ${test} APPEND PROPERTY FIXTURES_REQUIRED ${test}.fresh)
  endif()
  if(DEFINED run_AFTER)
    # What the earlier run needed, this one needs too, so a run picked alone brings both.
    get_test_property(${run_AFTER} FIXTURES_REQUIRED earlier)
    set_property(TEST ${run_AFTER} APPEND PROPERTY FIXTURES_SETUP ${run_AFTER}.done)
    set_property(TEST ${test} APPEND PROPERTY FIXTURES_REQUIRED ${run_AFTER}.done)
    if(earlier)
      set_property(TEST ${test} APPEND PROPERTY FIXTURES_REQUIRED ${earlier})
    endif()
  endif()
endfunction()
