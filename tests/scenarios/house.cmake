# The house on a touch screen with the interaction keys rebound in the settings file: taps,
# the on-screen keys and buttons, the minimap's zoom and the pointer, through the first five
# tasks; the last line prints the money they paid.
hw_game_run(scenario.house_touch STATUS 0 TEXT "1375" FRESH SCENE scenes/Gameplay.json
            SCENARIO house_touch.txt ARGS --seed 3
            --settings ${CMAKE_CURRENT_SOURCE_DIR}/house_touch.toml)
