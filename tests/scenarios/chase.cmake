# The chase from an empty save: the three breaking quests finished by swats and taps, the
# hints, the pause panel, the stairs and the balloon, Granny's search, chase and knock-out,
# and the end of the chain; the player's settings file has the ads off, so no ad break
# falls into the run. chase_after restarts the game on the same save: the end survived.
set(HW_ADS_OFF --settings ${CMAKE_CURRENT_SOURCE_DIR}/ads-off.toml)
hw_scenario_run(chase_full 0 "All quests completed!" Chase chase_full.txt --seed 7 ${HW_ADS_OFF})
hw_scenario_after(chase_after chase_full 0 "Break items in kitchen: 0/5" Chase chase_after.txt
                  --seed 7 ${HW_ADS_OFF})
