#pragma once
// Keeping the display from dimming, blanking or locking while the game runs: the player may watch a
// cutscene or think for a while without touching anything.

namespace fd {

// Applies to the window system the game's window is on; false (and nothing done) while there is no
// video subsystem running, as in headless runs.
bool keep_screen_awake(bool awake);

}  // namespace fd
