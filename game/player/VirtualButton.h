#pragma once
// VirtualButton: a named button with frame-exact edges: down and up read true in the frame
// after the press or release. Frame -1 means never.

#include <string>

namespace hw {
template <class T>
class TypeBuilder;
}  // namespace hw

namespace Hestrel {

struct VirtualButton {
    VirtualButton() = default;
    explicit VirtualButton(std::string name);

    std::string Name;
    bool IsPressed = false;
    int _lastPressedFrame = -1;
    int _lastReleasedFrame = -1;

    void Press();
    void Release();
    bool GetButton() const;
    bool GetButtonDown() const;
    bool GetButtonUp() const;

    static void Bind(hw::TypeBuilder<VirtualButton>& b);
};

}  // namespace Hestrel
