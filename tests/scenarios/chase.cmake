# The chase from an empty save: the three breaking quests finished by swats, the hints,
# the pause panel, the stairs and the balloon, Granny's search, chase and knock-out, and a
# restart; the last line prints the quest text after the restart.
hw_scenario_run(chase_full 0 "Break items in living room: 4/4" Chase chase_full.txt --seed 7)
