# Playing with a keyboard and mouse on the shipped scenes: the look's degrees a pixel in
# each scene and with the settings file's mouse scale, the pause keys, the pause icon
# clicked with the pointer freed, the Settings page, the walk's stop and the hint line
# with a rebound key.
hw_game_run(scenario.mouse_look STATUS 0 TEXT "10.5" FRESH SCENE scenes/Gameplay.json
            SCENARIO mouse_look.txt ARGS --settings ${CMAKE_CURRENT_SOURCE_DIR}/no-ads.toml)
hw_game_run(scenario.mouse_scale STATUS 0 TEXT "21" FRESH SCENE Chase SCENARIO mouse_scale.txt
            ARGS --settings ${CMAKE_CURRENT_SOURCE_DIR}/mouse-scale.toml)
hw_game_run(scenario.pause_gameplay STATUS 0 TEXT "Menu" FRESH SCENE scenes/Gameplay.json
            SCENARIO pause_gameplay.txt ARGS --settings ${CMAKE_CURRENT_SOURCE_DIR}/rebound.toml)
hw_game_run(scenario.pause_chase STATUS 0 TEXT "Menu" FRESH SCENE Chase SCENARIO pause_chase.txt
            ARGS --settings ${CMAKE_CURRENT_SOURCE_DIR}/no-ads.toml)
