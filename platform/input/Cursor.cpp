#include "platform/input/Cursor.h"

#include "platform/input/InputState.h"
#include "platform/render/Screen.h"

namespace hw {

CursorLockMode Cursor::lockState() { return detail::State().lockState; }

void Cursor::SetLockState(CursorLockMode mode) {
    auto& s = detail::State();
    s.lockState = mode;
    // A locked pointer sits at the centre of the view, as the window will put it.
    if (mode == CursorLockMode::Locked)
        s.mousePosition = {static_cast<float>(Screen::width()) * 0.5f,
                           static_cast<float>(Screen::height()) * 0.5f};
}

bool Cursor::visible() { return detail::State().cursorVisible; }

void Cursor::SetVisible(bool visible) { detail::State().cursorVisible = visible; }

}  // namespace hw
