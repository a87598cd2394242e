# The start-up scene and the main menu, each from an empty save. Both run on the menu's
# own asset root, where the start-up scene and the menu stand at build indices 0 and 1
# (the loader's build-index-1 load lands on the menu) and are known by name.
set(HW_MENU_ASSETS ${PROJECT_SOURCE_DIR}/assets/scenes/tests/menu)
hw_scenario_run(startup 0 "$1150" Startup startup.txt --assets ${HW_MENU_ASSETS})
hw_scenario_run(menu_settings 0 "Hard" Scene_MainMenu menu_settings.txt --assets ${HW_MENU_ASSETS})
