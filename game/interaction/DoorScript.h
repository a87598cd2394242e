#pragma once
// DoorScript: a hinged door played by one clip forwards (open) or backwards (close), maybe
// locked by a key number. Every accepted attempt (at most one a second) also moves the first
// other door within 7 units, so double doors move together.

#include "platform/objects/Component.h"

namespace hw {
class Animation;
template <class T>
class TypeBuilder;
}  // namespace hw

namespace Hestrel {

class DoorScript : public hw::Component {
public:
    bool isLocked = false;
    bool giveLockMessage = false;
    bool isOpened = false;
    int KeyID_ToOpen = 0;
    float AngleForOpening = 60;

private:
    hw::Ref<hw::Animation> animation;

public:
    bool leftDoor = false;

private:
    float LastTimeTry = 0;

public:
    void TryToOpen();
    void UnlockAndOpen();
    // As a saved house had it, at once and without a sound: the clip posed, no partner moved.
    void Restore(bool locked, bool opened);

    void Start() override;

    static void Bind(hw::TypeBuilder<DoorScript>& b);

private:
    hw::Routine OpenTheDoor();

    const char* ClipName() const;
    // The first other door a 7-unit sphere query finds, in the query's order.
    DoorScript* FindPartner() const;
    void PlayClip(bool forwards);
};

}  // namespace Hestrel
