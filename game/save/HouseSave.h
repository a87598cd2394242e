#pragma once
// HouseSave: the house remembers. What the player changes in the house is saved as it
// happens and put back when the scene loads again: which doors are unlocked and open, the
// drawers and cabinets opened, the keys held, the items taken, read, cleaned, mended, binned
// or used up, where boxes and parcels were left, the objects the player's work shows or
// hides (the bin's fill, mended planks), the lights turned on, and what the computer store
// delivered. The task chain, money, furniture and the day keep their own keys.
//
// A scene object is saved under its path as the scene loads ("Items/Box1"), so two saved
// objects must not share a path: the wiring check reports it, and such objects are not
// saved. Only what differs from the scene file is written, key by key. Every save anyone
// makes first takes in what has changed (PlayerPrefs::SetBeforeSave), so a save holds the
// whole of a change: a money bag paid and gone, a door unlocked and its task counted; what
// changes on its own (a parcel coming to rest) is saved at the end of its frame.
//
// The house is put back on the scene's first frame, after every component has started, so
// a drawer's own start cannot shut what the saves opened.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/objects/Component.h"

namespace hw {
class Animation;
class World;
template <class T>
class TypeBuilder;
}  // namespace hw

namespace Hestrel {
class BoxScript;
}  // namespace Hestrel

class HouseSave : public hw::Component {
public:
    static inline hw::Ref<HouseSave> Instance;

    // Objects the player's work shows or hides, kept as they were left.
    std::vector<hw::Ref<hw::SceneObject>> SwitchedObjects;
    // Clip players that, once played, stay so (the rooms' lights).
    std::vector<hw::Ref<hw::Animation>> PlayedClips;

    struct SavedObject {
        std::string id;  // its path as the scene loaded
        hw::SceneObject* object = nullptr;
    };
    // The objects of `world` whose state is saved, in scene order. Objects sharing a path
    // are left out; each such path is put in `clashes` once.
    static std::vector<SavedObject> SavedObjects(const hw::World& world,
                                                 std::vector<std::string>* clashes = nullptr);

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

    static void Bind(hw::TypeBuilder<HouseSave>& b);

private:
    // An int of the saves that follows one value of the scene.
    struct Flag {
        std::string key;
        std::function<int()> read;  // -1 while there is nothing to read (the object is gone)
        int saved = 0;              // as the saves hold it, or as the scene file had it
    };
    // Where a box or parcel lies.
    struct Resting {
        hw::Ref<Hestrel::BoxScript> box;
        std::vector<std::string> keys;  // the six pose keys
        hw::Vector3 position;
        hw::Quaternion rotation;
    };

    void Track();
    void Restore();
    void RestoreDeliveries();
    void TrackResting(Hestrel::BoxScript& box, std::vector<std::string> keys);
    // Writes what changed since the last capture; true when it wrote anything.
    bool Capture();

    std::vector<std::pair<std::string, hw::Ref<hw::SceneObject>>> objects_;  // by id
    std::vector<Flag> flags_;
    std::vector<Resting> resting_;
    std::string keysHeld_;
    std::size_t deliveriesSeen_ = 0;  // entries of ComputerScreen::Delivered recorded
    int deliveryRecords_ = 0;
    bool restored_ = false;
};
