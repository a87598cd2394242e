# The house's two floors walked through on foot, and the rain's sound.
hw_game_run(scenario.gameplay_upstairs STATUS 0 TEXT "1100" FRESH SCENE scenes/Gameplay.json
            SCENARIO gameplay_upstairs.txt ARGS --seed 3
            --settings ${CMAKE_CURRENT_SOURCE_DIR}/no-ads.toml)
hw_game_run(scenario.gameplay_weather STATUS 0 TEXT "0.45" FRESH SCENE scenes/Gameplay.json
            SCENARIO gameplay_weather.txt ARGS --seed 1
            --settings ${CMAKE_CURRENT_SOURCE_DIR}/no-ads.toml)
