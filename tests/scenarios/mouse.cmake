# Playing with a keyboard and mouse on the shipped scenes: the look's degrees a pixel in
# each scene and with the settings file's mouse scale, the pause keys, the pause icon
# clicked with the pointer freed, the Settings page, the walk's stop and the hint line
# with a rebound key.
hw_scenario_run(mouse_look 0 "10.5" scenes/Gameplay.json mouse_look.txt
                --settings ${CMAKE_CURRENT_SOURCE_DIR}/no-ads.toml)
hw_scenario_run(mouse_scale 0 "21" Chase mouse_scale.txt
                --settings ${CMAKE_CURRENT_SOURCE_DIR}/mouse-scale.toml)
hw_scenario_run(pause_gameplay 0 "Menu" scenes/Gameplay.json pause_gameplay.txt
                --settings ${CMAKE_CURRENT_SOURCE_DIR}/rebound.toml)
hw_scenario_run(pause_chase 0 "Menu" Chase pause_chase.txt
                --settings ${CMAKE_CURRENT_SOURCE_DIR}/no-ads.toml)
