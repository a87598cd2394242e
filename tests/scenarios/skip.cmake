# The waits a player can skip, as two launches on one save folder: the first sits through
# each wait whole, the second (run after it) skips each with a press. They run on the
# scene flow's asset root, where the game's scenes stand in the game's order.
set(HW_SKIP_SAVE ${CMAKE_CURRENT_BINARY_DIR}/save/skip)
set(HW_SKIP_RUN sh ${PROJECT_SOURCE_DIR}/tests/app/expect_run.sh $<TARGET_FILE:hearthwork>)
set(HW_SKIP_ARGS --headless --save-dir ${HW_SKIP_SAVE} --scene Startup
    --assets ${PROJECT_SOURCE_DIR}/assets/scenes/tests/menu
    --settings ${CMAKE_CURRENT_SOURCE_DIR}/no-ads.toml)
add_test(NAME scenario.skip.clean COMMAND ${CMAKE_COMMAND} -E rm -rf ${HW_SKIP_SAVE})
add_test(NAME scenario.skip_first
         COMMAND ${HW_SKIP_RUN} 0 "1" ${HW_SKIP_ARGS}
                 --scenario ${CMAKE_CURRENT_SOURCE_DIR}/skip_first.txt)
add_test(NAME scenario.skip_again
         COMMAND ${HW_SKIP_RUN} 0 "false" ${HW_SKIP_ARGS}
                 --scenario ${CMAKE_CURRENT_SOURCE_DIR}/skip_again.txt)
set_tests_properties(scenario.skip.clean PROPERTIES FIXTURES_SETUP scenario_skip_fresh)
set_tests_properties(scenario.skip_first PROPERTIES TIMEOUT 600
                     FIXTURES_REQUIRED scenario_skip_fresh FIXTURES_SETUP scenario_skip_seen)
set_tests_properties(scenario.skip_again PROPERTIES TIMEOUT 600
                     FIXTURES_REQUIRED scenario_skip_seen)
