#pragma once
// The pointer's lock and visibility. The window layer reads these every frame:
// Locked grabs the pointer at the window centre (relative motion only),
// Confined keeps it inside the window.

namespace hw {

enum class CursorLockMode { None, Locked, Confined };

class Cursor {
public:
    static CursorLockMode lockState();
    static void SetLockState(CursorLockMode mode);
    static bool visible();
    static void SetVisible(bool visible);
};

}  // namespace hw
