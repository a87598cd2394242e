#pragma once
// After a save: natively the file system already holds it once the write has
// returned. In a browser the save folder is Emscripten's file system in memory
// over IndexedDB (mounted by the page before the game starts): the save is
// copied to IndexedDB in the background, and it is kept once that copy has
// finished. Saves made while one copy runs are gathered into the next.

namespace hw {

void SyncSaves();

}  // namespace hw
