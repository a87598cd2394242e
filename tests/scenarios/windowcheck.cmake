# The window walk: three windows in turn, their 5 s views, "Cut" and the loading screen.
hw_game_run(scenario.windowcheck STATUS 0 TEXT "You have checked all windows!" FRESH
            SCENE scenes/WindowCheck.json SCENARIO windowcheck.txt)
