# The window walk: three windows in turn, their 5 s views, "Cut" and the loading screen.
hw_scenario_run(windowcheck 0 "You have checked all windows!" scenes/WindowCheck.json windowcheck.txt)
