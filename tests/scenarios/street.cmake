# The street on its own with a player rig (scenes/tests/street/StreetView.json).
# A day and a night: civilians out walking, lamps, lit windows and the moon at 20:00,
# everyone home through a door, and out again after a night's sleep.
hw_scenario_run(street.day_night 0 "Elsie" scenes/tests/street/StreetView.json street_day_night.txt --seed 7)
# Walking up to the seller's stall and pressing E: her three introduction lines under her
# name, the saved meeting, the line closed by walking off, then the shop.
hw_scenario_run(street.seller 0 "Mira" scenes/tests/street/StreetView.json street_seller.txt)
# A townsperson met on the pavement: she stops for her line and walks on once the player
# is more than 6 units away.
hw_scenario_run(street.talk 0 "Ada" scenes/tests/street/StreetView.json street_talk.txt --seed 7)
# The same on the shipped street in front of the house: a townsperson who has said her line
# walks on when it closes, with the player still beside her.
hw_scenario_run(gameplay_talk 0 "Clara" scenes/Gameplay.json gameplay_talk.txt --seed 3
                --settings ${CMAKE_CURRENT_SOURCE_DIR}/no-ads.toml)
