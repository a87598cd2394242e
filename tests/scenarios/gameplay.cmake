# The renovation game from an empty save: the whole task chain of the house, played as a
# player would, ending in bed after sunset.
hw_scenario_run(gameplay_full 0 "2120" scenes/Gameplay.json gameplay_full.txt --seed 3
                --settings ${CMAKE_CURRENT_SOURCE_DIR}/no-ads.toml)
