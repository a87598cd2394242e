# Continuing where the player left off: launches in pairs on one save folder. The first
# plays part of the chain and of the house and quits; in the second pair it is killed with
# SIGKILL the moment after buying the sofa. Either way the next launch finds the house as it
# was left. After the quit pair, a new game from the menu starts the house afresh and keeps
# the settings.
set(HW_CONTINUE_ARGS ARGS --seed 3 --settings ${CMAKE_CURRENT_SOURCE_DIR}/no-ads.toml)
hw_game_run(scenario.continue_quit.play STATUS 0 TEXT "Point0" SAVE continue_quit FRESH
            SCENE scenes/Gameplay.json SCENARIO continue_play.txt ${HW_CONTINUE_ARGS})
hw_game_run(scenario.continue_killed.play KILLED TEXT "Point0" SAVE continue_killed FRESH
            SCENE scenes/Gameplay.json SCENARIO continue_play.txt ${HW_CONTINUE_ARGS})
foreach(pair quit killed)
  hw_game_run(scenario.continue_${pair}.check STATUS 0 TEXT "1175" SAVE continue_${pair}
              AFTER scenario.continue_${pair}.play
              SCENE scenes/Gameplay.json SCENARIO continue_check.txt ${HW_CONTINUE_ARGS})
endforeach()
hw_game_run(scenario.continue_quit.new_game STATUS 0 TEXT "1000" SAVE continue_quit
            AFTER scenario.continue_quit.check
            SCENE Scene_MainMenu SCENARIO continue_new_game.txt ${HW_CONTINUE_ARGS})
