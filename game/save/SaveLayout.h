#pragma once
// The profile as a whole: which layout of keys it is written in, bringing an older one up
// to date, and a new game.
//
// Layouts: 1 is every profile written before the layout had a number: money, experience,
// cash, storage and placed furniture, settings, the day, and the task chain's keys, which
// that game forgot on every start (so they say nothing about a house that was never
// kept). 2 adds the house (game/save/HouseSave.h), a chain kept across starts and the
// layout's own key. Opening a layout-1 profile drops its stale chain keys, keeps the rest
// and writes the layout's number, in one save.

#include <string>

namespace game::SaveLayout {

// Runs once the saves are open, before the first scene (RunApp's openSaves). False for a
// profile this game must not touch (a newer layout, or a layout key it cannot read); it is
// left exactly as it was and RefusedBecause() says why.
bool Open();
const std::string& RefusedBecause();

// Whether the profile holds a renovation: anything a new game would clear.
bool HasRenovation();
// Tasks of the chain done so far.
int TasksDone();
// Clears the house, the task chain, money, experience, furniture and the day; keeps the
// settings, the player's name, the cash wallet, the waits seen and the chase's quests.
// One durable save.
void NewGame();

}  // namespace game::SaveLayout
