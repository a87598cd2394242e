# The renovation game from an empty save: the whole task chain of the house, played as a
# player would, ending in bed after sunset, then the bookshelf bought with the experience.
hw_game_run(scenario.gameplay_full STATUS 0 TEXT "2120" FRESH SCENE scenes/Gameplay.json
            SCENARIO gameplay_full.txt ARGS --seed 3
            --settings ${CMAKE_CURRENT_SOURCE_DIR}/no-ads.toml)
# Furnishing from an empty save: the seller's list clear of her speech, two pieces bought
# with the pop-up coming and going, the bookshelf refused, a plant placed without a glow, a
# poster hung flat on the east wall, the player's arrow on the big map, both pieces rebuilt
# as they were after a restart; the last line prints the poster's place on the wall.
hw_game_run(scenario.gameplay_furnish STATUS 0 TEXT "10.9" FRESH SCENE scenes/Gameplay.json
            SCENARIO gameplay_furnish.txt ARGS --seed 3
            --settings ${CMAKE_CURRENT_SOURCE_DIR}/no-ads.toml)
# The house out of order from an empty save: boxes binned, stains cleaned, the key taken and
# the door opened before their tasks, the note put away within its opening; boxes dropped
# looking down and facing the shut front door stay on the floor inside; the chain runs on
# through the bin by itself; the last line prints the money after five tasks.
hw_game_run(scenario.gameplay_order STATUS 0 TEXT "1375" FRESH SCENE scenes/Gameplay.json
            SCENARIO gameplay_order.txt ARGS --seed 3
            --settings ${CMAKE_CURRENT_SOURCE_DIR}/no-ads.toml)
