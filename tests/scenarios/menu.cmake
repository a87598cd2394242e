# The start-up scene, the main menu, the whole scene flow and the menu's way into the cat
# chase, each from an empty save.
# They run on the flow's own asset root, where the game's scenes stand in the game's order
# (the loader's build-index-1 load lands on the menu) and are known by name.
set(HW_MENU_ASSETS ${PROJECT_SOURCE_DIR}/assets/scenes/tests/menu)
hw_scenario_run(startup 0 "$1150" Startup startup.txt --assets ${HW_MENU_ASSETS})
hw_scenario_run(menu_settings 0 "Hard" Scene_MainMenu menu_settings.txt --assets ${HW_MENU_ASSETS})
hw_scenario_run(flow 0 "$250" Startup flow.txt --assets ${HW_MENU_ASSETS})
hw_scenario_run(menu_chase 0 "GameManager" Scene_MainMenu menu_chase.txt --assets ${HW_MENU_ASSETS})
