# Continuing where the player left off: launches in pairs on one save folder. The first
# plays part of the chain and of the house and quits; in the second pair it is killed with
# SIGKILL the moment after buying the sofa. Either way the next launch finds the house as it
# was left. After the quit pair, a new game from the menu starts the house afresh and keeps
# the settings.
set(HW_CONTINUE_RUN sh ${PROJECT_SOURCE_DIR}/tests/app/expect_run.sh $<TARGET_FILE:hearthwork>)
set(HW_CONTINUE_ARGS --headless --seed 3 --settings ${CMAKE_CURRENT_SOURCE_DIR}/no-ads.toml)
foreach(pair quit killed)
  set(save ${CMAKE_CURRENT_BINARY_DIR}/save/continue_${pair})
  set(args ${HW_CONTINUE_ARGS} --save-dir ${save} --scene scenes/Gameplay.json)
  add_test(NAME scenario.continue_${pair}.clean COMMAND ${CMAKE_COMMAND} -E rm -rf ${save})
  if(pair STREQUAL "quit")
    add_test(NAME scenario.continue_${pair}.play
             COMMAND ${HW_CONTINUE_RUN} 0 "Point0" ${args}
                     --scenario ${CMAKE_CURRENT_SOURCE_DIR}/continue_play.txt)
  else()
    add_test(NAME scenario.continue_${pair}.play
             COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/kill_at_marker.sh $<TARGET_FILE:hearthwork> "Point0"
                     ${args} --scenario ${CMAKE_CURRENT_SOURCE_DIR}/continue_play.txt)
  endif()
  add_test(NAME scenario.continue_${pair}.check
           COMMAND ${HW_CONTINUE_RUN} 0 "1175" ${args}
                   --scenario ${CMAKE_CURRENT_SOURCE_DIR}/continue_check.txt)
  set_tests_properties(scenario.continue_${pair}.clean PROPERTIES FIXTURES_SETUP continue_${pair}_fresh)
  set_tests_properties(scenario.continue_${pair}.play PROPERTIES TIMEOUT 600
                       FIXTURES_REQUIRED continue_${pair}_fresh FIXTURES_SETUP continue_${pair}_played)
  set_tests_properties(scenario.continue_${pair}.check PROPERTIES TIMEOUT 600
                       FIXTURES_REQUIRED continue_${pair}_played FIXTURES_SETUP continue_${pair}_checked)
endforeach()
add_test(NAME scenario.continue_quit.new_game
         COMMAND ${HW_CONTINUE_RUN} 0 "1000" ${HW_CONTINUE_ARGS} --save-dir ${CMAKE_CURRENT_BINARY_DIR}/save/continue_quit
                 --scene Scene_MainMenu --scenario ${CMAKE_CURRENT_SOURCE_DIR}/continue_new_game.txt)
set_tests_properties(scenario.continue_quit.new_game PROPERTIES TIMEOUT 600
                     FIXTURES_REQUIRED continue_quit_checked)
