# The shipped game in the two orders players take on a first evening, from an empty save:
# start-up, menu, renovation, menu, chase; and start-up, menu, chase, menu, renovation.
# Each checks the sounds every scene plays, the settings saved in the menu applied from a
# scene's first frame, the ads shown and closed, and Granny's chase (of a cat she finds by
# a broken plate; of a cat on a wardrobe, out of her reach).
hw_game_run(scenario.order_gameplay_first STATUS 0 TEXT "[5.5, 0, 0.6]" FRESH SCENE Startup
            SCENARIO order_gameplay_first.txt ARGS --seed 3)
hw_game_run(scenario.order_chase_first STATUS 0 TEXT "SoundManager" FRESH SCENE Startup
            SCENARIO order_chase_first.txt ARGS --seed 3)
