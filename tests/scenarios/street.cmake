# The street on its own with a player rig (scenes/tests/street/StreetView.json).
# A day and a night: civilians out walking, lamps, lit windows and the moon at 20:00,
# everyone home through a door, and out again after a night's sleep.
hw_game_run(scenario.street.day_night STATUS 0 TEXT "Elsie" FRESH
            SCENE scenes/tests/street/StreetView.json SCENARIO street_day_night.txt ARGS --seed 7)
# Walking up to the seller's stall and pressing E: her three introduction lines under her
# name, the saved meeting, the line closed by walking off, then the shop.
hw_game_run(scenario.street.seller STATUS 0 TEXT "Mira" FRESH
            SCENE scenes/tests/street/StreetView.json SCENARIO street_seller.txt)
# A townsperson met on the pavement: she stops for her line and walks on once the player
# is more than 6 units away.
hw_game_run(scenario.street.talk STATUS 0 TEXT "Ada" FRESH SCENE scenes/tests/street/StreetView.json
            SCENARIO street_talk.txt ARGS --seed 7)
# The same on the shipped street in front of the house: a townsperson who has said her line
# walks on when it closes, with the player still beside her.
hw_game_run(scenario.gameplay_talk STATUS 0 TEXT "Clara" FRESH SCENE scenes/Gameplay.json
            SCENARIO gameplay_talk.txt ARGS --seed 3
            --settings ${CMAKE_CURRENT_SOURCE_DIR}/no-ads.toml)
