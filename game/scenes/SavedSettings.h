#pragma once
// The saved settings that act on the whole game rather than on one screen. The sound
// toggle (saved under "Music") sets the listener's volume: the manager of every scene
// applies it as the scene wakes, so each scene starts as the player left the settings,
// whichever scene the game opened on, and the settings panels apply a change at once.
// The look sensitivity and the difficulty are read by the camera and by Granny themselves.

namespace game {

// The saved sound setting, applied to the listener.
void ApplySavedSound();
// Saves `on` as the sound setting and applies it.
void SetSound(bool on);

}  // namespace game
