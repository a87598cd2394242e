# The renovation game from an empty save: the whole task chain of the house, played as a
# player would, ending in bed after sunset, then the bookshelf bought with the experience.
hw_scenario_run(gameplay_full 0 "2120" scenes/Gameplay.json gameplay_full.txt --seed 3
                --settings ${CMAKE_CURRENT_SOURCE_DIR}/no-ads.toml)
# Furnishing from an empty save: the seller's list clear of her speech, two pieces bought
# with the pop-up coming and going, the bookshelf refused, a plant placed without a glow, a
# poster hung flat on the east wall, the player's arrow on the big map, both pieces rebuilt
# as they were after a restart; the last line prints the poster's place on the wall.
hw_scenario_run(gameplay_furnish 0 "10.9" scenes/Gameplay.json gameplay_furnish.txt --seed 3
                --settings ${CMAKE_CURRENT_SOURCE_DIR}/no-ads.toml)
# The house out of order from an empty save: boxes binned, stains cleaned, the key taken and
# the door opened before their tasks, the note put away within its opening; boxes dropped
# looking down and facing the shut front door stay on the floor inside; the chain runs on
# through the bin by itself; the last line prints the money after five tasks.
hw_scenario_run(gameplay_order 0 "1375" scenes/Gameplay.json gameplay_order.txt --seed 3
                --settings ${CMAKE_CURRENT_SOURCE_DIR}/no-ads.toml)
