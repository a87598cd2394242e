# The house's own things from an empty save, none of them a task: flowers, old papers, the
# bin's bag and box stages, three parcels ordered on the computer, both drawers, the closet
# with its medkit and cobweb, the storage cobweb, the garage's roller door and the money
# bags; the last line prints the money after the three bags.
hw_game_run(scenario.gameplay_house STATUS 0 TEXT "1450" FRESH SCENE scenes/Gameplay.json
            SCENARIO gameplay_house.txt ARGS --seed 3
            --settings ${CMAKE_CURRENT_SOURCE_DIR}/no-ads.toml)
