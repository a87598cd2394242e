# The chase from an empty save: the three breaking quests finished by swats and taps, the
# hints, the pause panel, the stairs and the balloon, Granny's search, chase and knock-out,
# and the end of the chain; the player's settings file has the ads off, so no ad break
# falls into the run. chase_after restarts the game on the same save: the end survived.
set(HW_ADS_OFF --settings ${CMAKE_CURRENT_SOURCE_DIR}/ads-off.toml)
hw_game_run(scenario.chase_full STATUS 0 TEXT "All quests completed!" FRESH SCENE Chase
            SCENARIO chase_full.txt ARGS --seed 7 ${HW_ADS_OFF})
hw_game_run(scenario.chase_after STATUS 0 TEXT "Break items in kitchen: 0/5"
            SAVE scenario.chase_full AFTER scenario.chase_full SCENE Chase SCENARIO chase_after.txt
            ARGS --seed 7 ${HW_ADS_OFF})
