# The start-up scene, the main menu, the whole scene flow and the menu's way into the cat
# chase, each from an empty save, on the game's own build list (the loader's build-index-1
# load lands on the menu).
hw_game_run(scenario.startup STATUS 0 TEXT "$1150" FRESH SCENE Startup SCENARIO startup.txt)
hw_game_run(scenario.menu_settings STATUS 0 TEXT "Hard" FRESH SCENE Scene_MainMenu
            SCENARIO menu_settings.txt)
hw_game_run(scenario.flow STATUS 0 TEXT "$250" FRESH SCENE Startup SCENARIO flow.txt)
hw_game_run(scenario.menu_chase STATUS 0 TEXT "GameManager" FRESH SCENE Scene_MainMenu
            SCENARIO menu_chase.txt)
