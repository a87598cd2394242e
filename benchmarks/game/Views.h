#pragma once
// The drawn views the rows time, each in a process of its own with a window of its
// own on a display of its own (as a player's game is alone on theirs), set up once and
// then drawn round by round, on orders read from its standard input:
//   run SECONDS MINFRAMES  ->  FRAMES WALL_S MAIN_CPU_S ALL_CPU_S RASTER_CPU_S DRAWS
//   shot FILE              ->  ok | error WHY
// It says "ready PIXELS_INSTANCING_CHANGES" once set up ("error WHY" and exits
// when it cannot be), and ends at "quit" or the end of its input. With HW_BENCH_NO_SHADOWS
// set it draws without the sun's shadows (to see their share of a frame); with
// HW_BENCH_NO_KEPT_PICTURES the minimap's picture is drawn whole every frame.

#include <string>
#include <vector>

namespace bench {

// "reference", "hall", "street-night", "living-room", "chase-kitchen".
const std::vector<std::string>& ViewNames();

// The view process's main.
int ServeView(const std::string& name, int width, int height);

// Ends the view processes the drawn rows started (DrawnFrames.cpp).
void StopViews();

}  // namespace bench
