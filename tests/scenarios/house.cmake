# The house on a touch screen with the interaction keys rebound in the settings file: taps,
# the on-screen keys and buttons, the minimap's zoom and the pointer, through the first five
# tasks; the last line prints the money they paid.
hw_scenario_run(house_touch 0 "1375" scenes/Gameplay.json house_touch.txt --seed 3
                --settings ${CMAKE_CURRENT_SOURCE_DIR}/house_touch.toml)
