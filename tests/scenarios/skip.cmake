# The waits a player can skip, as two launches on one save folder: the first sits through
# each wait whole, the second (run after it) skips each with a press.
set(HW_SKIP_ARGS ARGS --settings ${CMAKE_CURRENT_SOURCE_DIR}/no-ads.toml)
hw_game_run(scenario.skip_first STATUS 0 TEXT "1" SAVE skip FRESH
            SCENE Startup SCENARIO skip_first.txt ${HW_SKIP_ARGS})
hw_game_run(scenario.skip_again STATUS 0 TEXT "false" SAVE skip AFTER scenario.skip_first
            SCENE Startup SCENARIO skip_again.txt ${HW_SKIP_ARGS})
