# The house's two floors walked through on foot, and the rain's sound.
hw_scenario_run(gameplay_upstairs 0 "1100" scenes/Gameplay.json gameplay_upstairs.txt --seed 3
                --settings ${CMAKE_CURRENT_SOURCE_DIR}/no-ads.toml)
hw_scenario_run(gameplay_weather 0 "0.45" scenes/Gameplay.json gameplay_weather.txt --seed 1
                --settings ${CMAKE_CURRENT_SOURCE_DIR}/no-ads.toml)
