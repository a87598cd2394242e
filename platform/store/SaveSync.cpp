/*
 * Copies the in-memory save folder to the browser's IndexedDB, one copy at a time; natively there
 * is nothing to do.
 */
#include "platform/store/SaveSync.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

namespace hw {

#ifdef __EMSCRIPTEN__

// Module.hwSaves counts the copies begun and finished, for the page and its tests.
EM_JS(void, hw_sync_saves, (), {
    var s = Module["hwSaves"] || (Module["hwSaves"] = {busy: false, again: false, started: 0, synced: 0});
    if (!Module["hwSavesMounted"]) return;
    if (s.busy) { s.again = true; return; }
    var run = function() {
        s.busy = true;
        s.started++;
        // False copies from memory to storage; true would load the other way.
        FS.syncfs(false, function(err) {
            s.busy = false;
            if (err) console.error("hearthwork: the save could not be kept in the browser's storage: " + err);
            else s.synced++;
            // One further copy covers all calls made meanwhile, even after a failed one.
            if (s.again) { s.again = false; run(); }
        });
    };
    run();
});

void SyncSaves() { hw_sync_saves(); }

#else

void SyncSaves() {}

#endif

}  // namespace hw
