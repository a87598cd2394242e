/*
 * Carries the state of the house between the scene and PlayerPrefs by comparing live values with a
 * baseline of what the saves hold. Awake builds the lists through Track, the first LateUpdate
 * calls Restore, and later ones call Capture, which the before-save hook calls too. Values read as
 * 0 or 1 go through flags_, box poses through resting_, and deliveries are numbered records whose
 * boxes also join resting_. Restore has to come before Capture, since it loads the baselines and
 * the number of delivery records. Each write updates its baseline, so an unchanged value is not
 * written again.
 */
#include "game/save/HouseSave.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_set>

#include "platform/animation/Animation.h"
#include "platform/console/ObjectQuery.h"
#include "platform/log/Debug.h"
#include "platform/objects/SceneObject.h"
#include "platform/objects/Transform.h"
#include "platform/objects/TypeBuilder.h"
#include "platform/objects/World.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/PlayerPrefs.h"

#include "game/core/SaveKeys.h"
#include "game/interaction/BoxScript.h"
#include "game/interaction/CabinetScript.h"
#include "game/interaction/DoorScript.h"
#include "game/interaction/DrawerScript.h"
#include "game/interaction/ItemScript.h"
#include "game/player/HeroPlayerScript.h"
#include "game/store/ComputerScreen.h"

namespace keys = game::SaveKeys;
using Hestrel::ItemType;

void HouseSave::Bind(hw::TypeBuilder<HouseSave>& b) {
    b.Field("SwitchedObjects", &HouseSave::SwitchedObjects);
    b.Field("PlayedClips", &HouseSave::PlayedClips);
}

namespace {

// A saved house holds no more deliveries than this; a larger count is damage.
constexpr int kMostDeliveries = 1000;
// Saved poses beyond this distance from the origin are damage, not a place in the house.
constexpr float kFarthest = 10000;
// A box has come to rest below these speeds, and moved once it is this far from its pose.
constexpr float kRestingSpeedSq = 0.01f;
// This limit and the one above are squares, compared with sqrMagnitude to avoid a root: 0.01 is a
// speed of 0.1, and 0.0001 a distance of 0.01.
constexpr float kMovedSq = 0.0001f;
constexpr float kTurnedDegrees = 1;

// Kinds the player spends, which then leave the house.
bool Spendable(ItemType type) {
    switch (type) {
        case ItemType::Key:
        case ItemType::Note:
        case ItemType::MedKit:
        case ItemType::ItemToMaintain:
        case ItemType::MoneyBag:
        case ItemType::OldPaper:
        case ItemType::Flower:
        case ItemType::Box: return true;
        // Other kinds get no gone flag, and reach the saved list only through another script,
        // SwitchedObjects or PlayedClips.
        default: return false;
    }
}

// False for an empty pointer and also for an object whose destruction is under way, which a ref
// may still reach.
bool Alive(const hw::Component* c) {
    return c && !c->gameObject()->isDestroying();
}

// The keys keep the order of PoseSuffixes, which ReadPose and WritePose take as position x, y, z
// and then Euler x, y, z. The callback supplies the rest of the key, so scene boxes and deliveries
// share this code.
std::vector<std::string> PoseKeys(const std::function<std::string(const char*)>& key) {
    std::vector<std::string> out;
    for (const char* suffix : keys::PoseSuffixes) out.push_back(key(suffix));
    return out;
}

// The six floats under `poseKeys` when all are there and make a place; false otherwise.
bool ReadPose(const std::vector<std::string>& poseKeys, hw::Vector3& position, hw::Quaternion& rotation) {
    float v[6];
    for (int i = 0; i < 6; ++i) {
        if (!hw::PlayerPrefs::HasKey(poseKeys[i])) return false;
        // If the default comes back it is NAN, which fails the finite test below. The outputs are
        // assigned only after all six values pass, so a failed read leaves them as they were.
        v[i] = hw::PlayerPrefs::GetFloat(poseKeys[i], NAN);
        if (!std::isfinite(v[i]) || std::abs(v[i]) > kFarthest) return false;
    }
    position = {v[0], v[1], v[2]};
    rotation = hw::Quaternion::Euler(v[3], v[4], v[5]);
    return true;
}

void WritePose(const std::vector<std::string>& poseKeys, const hw::Transform& t) {
    const hw::Vector3 p = t.position(), r = t.eulerAngles();
    const float v[6] = {p.x, p.y, p.z, r.x, r.y, r.z};
    for (int i = 0; i < 6; ++i) hw::PlayerPrefs::SetFloat(poseKeys[i], v[i]);
}

std::string JoinKeys(const std::vector<int>& ids) {
    std::string text;
    // Ids 3 and 12 become "3,12"; an empty list gives an empty text, which SplitKeys reads back as
    // an empty list.
    for (int id : ids) text += (text.empty() ? "" : ",") + std::to_string(id);
    return text;
}

// Key numbers as JoinKeys wrote them; anything else is dropped with the rest of the text.
std::vector<int> SplitKeys(const std::string& text) {
    std::vector<int> ids;
    std::size_t at = 0;
    while (at < text.size() && ids.size() < 64) {
        std::size_t end = text.find(',', at);
        if (end == std::string::npos) end = text.size();
        const std::string word = text.substr(at, end - at);
        // At most nine digits keep stoi within int. The empty test is needed because all_of
        // accepts an empty word and stoi would throw on it. "3,x,5" gives only 3.
        if (word.empty() || word.size() > 9 ||
            !std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return ids;
        ids.push_back(std::stoi(word));
        at = end + 1;
    }
    return ids;
}

}  // namespace

std::vector<HouseSave::SavedObject> HouseSave::SavedObjects(const hw::World& world,
                                                            std::vector<std::string>* clashes) {
    std::vector<hw::SceneObject*> found;
    std::unordered_set<hw::SceneObject*> seen;
    // An object reached through several scripts or lists is added once, at the place where it was
    // first found.
    auto add = [&](hw::SceneObject* o) {
        if (o && seen.insert(o).second) found.push_back(o);
    };
    // The null sample only carries the type T; it is never dereferenced.
    auto addAll = [&](auto* sample) {
        using T = std::remove_pointer_t<decltype(sample)>;
        for (T* c : world.FindObjectsOfType<T>(true)) add(c->gameObject());
    };
    addAll(static_cast<Hestrel::DoorScript*>(nullptr));
    addAll(static_cast<Hestrel::DrawerScript*>(nullptr));
    addAll(static_cast<Hestrel::CabinetScript*>(nullptr));
    addAll(static_cast<Hestrel::BoxScript*>(nullptr));
    for (Hestrel::ItemScript* item : world.FindObjectsOfType<Hestrel::ItemScript>(true))
        if (Spendable(item->itemType)) add(item->gameObject());
    for (HouseSave* house : world.FindObjectsOfType<HouseSave>(true)) {
        for (const auto& o : house->SwitchedObjects) add(o.Get());
        for (const auto& clip : house->PlayedClips)
            if (clip) add(clip->gameObject());
    }

    // Deliveries are kept by their own records, not by path.
    for (const ComputerScreen* store : world.FindObjectsOfType<ComputerScreen>(true))
        for (const ComputerScreen::Delivery& d : store->Delivered) seen.erase(d.object.Get());

    // Only objects still in seen get an id, so deliveries take no part in the count. Counting
    // comes before erasing: if two objects share a path both are dropped, as one key could not
    // tell them apart.
    std::map<std::string, int> uses;
    std::vector<SavedObject> out;
    for (hw::SceneObject* o : found)
        if (seen.count(o)) out.push_back({hw::ObjectQuery::PathOf(*o), o});
    for (const SavedObject& s : out) ++uses[s.id];
    std::erase_if(out, [&](const SavedObject& s) { return uses[s.id] > 1; });
    if (clashes)
        for (const auto& [id, n] : uses)
            if (n > 1) clashes->push_back(id);
    return out;
}

void HouseSave::Awake() {
    Instance = this;
    // The hook looks the house up through Instance at each save, so it does nothing when that ref
    // is empty.
    hw::PlayerPrefs::SetBeforeSave([] {
        if (HouseSave* house = Instance.Get()) house->Capture();
    });
    Track();
}

void HouseSave::OnDestroy() {
    restored_ = false;
    // If another HouseSave has taken Instance, the hook serves that one and has to stay.
    if (!Instance || Instance.Get() == this) hw::PlayerPrefs::SetBeforeSave({});
}

void HouseSave::LateUpdate() {
    if (!restored_) {
        Restore();
        return;
    }
    // Save runs the hook set in Awake, so Capture is entered again inside it; the baselines are
    // already up to date, and what was just written is not written twice.
    if (Capture()) hw::PlayerPrefs::Save();
}

void HouseSave::Track() {
    std::vector<std::string> clashes;
    const std::vector<SavedObject> saved = SavedObjects(*gameObject()->world(), &clashes);
    for (const std::string& id : clashes)
        hw::Debug::LogError("HouseSave: more than one object is at '" + id + "'; none of them is saved");
    // The id is fixed here, so the keys stay the same if the object is later moved to another
    // parent.
    for (const SavedObject& s : saved) objects_.emplace_back(s.id, s.object);

    // The scene's own value is the baseline until Restore finds a stored one, so a value that
    // never leaves it gets no key.
    auto flag = [this](const std::string& id, const char* field, int now, std::function<int()> read) {
        flags_.push_back({keys::HouseObject(id, field), std::move(read), now});
    };
    for (const SavedObject& s : saved) {
        hw::SceneObject* o = s.object;
        if (auto* d = o->GetComponent<Hestrel::DoorScript>()) {
            // The readers outlive this call and may outlive the door, so they hold a ref and test
            // it on each read. A door that is gone gives -1, and its last stored state stays.
            hw::Ref<Hestrel::DoorScript> door = d;
            flag(s.id, keys::Locked, d->isLocked, [door] { return Alive(door.Get()) ? int(door->isLocked) : -1; });
            flag(s.id, keys::Open, d->isOpened, [door] { return Alive(door.Get()) ? int(door->isOpened) : -1; });
        }
        if (auto* d = o->GetComponent<Hestrel::DrawerScript>()) {
            hw::Ref<Hestrel::DrawerScript> drawer = d;
            flag(s.id, keys::Locked, d->isLocked, [drawer] { return Alive(drawer.Get()) ? int(drawer->isLocked) : -1; });
            flag(s.id, keys::Open, d->isOpened, [drawer] { return Alive(drawer.Get()) ? int(drawer->isOpened) : -1; });
        }
        if (auto* c = o->GetComponent<Hestrel::CabinetScript>()) {
            hw::Ref<Hestrel::CabinetScript> cabinet = c;
            flag(s.id, keys::Open, c->isOpened, [cabinet] { return Alive(cabinet.Get()) ? int(cabinet->isOpened) : -1; });
        }
        if (auto* i = o->GetComponent<Hestrel::ItemScript>(); i && Spendable(i->itemType)) {
            hw::Ref<Hestrel::ItemScript> item = i;
            // Once spent, always spent: a gone item reads nothing rather than "back".
            flag(s.id, keys::Gone, 0, [item] { return Alive(item.Get()) && item->usedUp ? 1 : -1; });
        }
        if (std::any_of(SwitchedObjects.begin(), SwitchedObjects.end(),
                        [o](const hw::Ref<hw::SceneObject>& r) { return r.Get() == o; })) {
            hw::Ref<hw::SceneObject> object = o;
            flag(s.id, keys::Active, o->activeSelf(), [object] {
                return object && !object->isDestroying() ? int(object->activeSelf()) : -1;
            });
        }
        for (const auto& clip : PlayedClips)
            if (clip && clip->gameObject() == o) {
                hw::Ref<hw::Animation> player = clip;
                // Reads 1 or -1 but never 0, so a clip that has stopped does not clear the stored
                // 1.
                flag(s.id, keys::Played, 0, [player] { return Alive(player.Get()) && player->isPlaying() ? 1 : -1; });
            }
        if (auto* box = o->GetComponent<Hestrel::BoxScript>())
            TrackResting(*box, PoseKeys([&s](const char* suffix) { return keys::HouseObject(s.id, suffix); }));
    }
}

// The baseline is the box's present pose; Restore and RestoreDeliveries overwrite it with the
// saved pose once that has been read.
void HouseSave::TrackResting(Hestrel::BoxScript& box, std::vector<std::string> poseKeys) {
    resting_.push_back({&box, std::move(poseKeys), box.transform()->position(), box.transform()->rotation()});
}

void HouseSave::Restore() {
    restored_ = true;
    // Baselines come from the saves before any object is touched, so putting a stored value back
    // does not look like a change to Capture.
    for (Flag& f : flags_) {
        if (!hw::PlayerPrefs::HasKey(f.key)) continue;
        // Any nonzero value becomes 1, to compare equal with the readers, which give 0, 1 or -1.
        const int stored = hw::PlayerPrefs::GetInt(f.key, f.saved) != 0 ? 1 : 0;
        f.saved = stored;
    }
    // Applied per object, a spent item before anything else of it.
    hw::World* world = gameObject()->world();
    for (const auto& [id, ref] : objects_) {
        hw::SceneObject* o = ref.Get();
        if (!o) continue;
        // A name of its own: clang 14 cannot capture a structured binding.
        const auto& objectId = id;
        auto stored = [&objectId](const char* field, int& value) {
            const std::string key = keys::HouseObject(objectId, field);
            if (!hw::PlayerPrefs::HasKey(key)) return false;
            value = hw::PlayerPrefs::GetInt(key, 0) != 0 ? 1 : 0;
            return true;
        };
        int gone = 0, active = 0, played = 0;
        // A spent item is hidden at once as well as destroyed, and the rest of its stored state is
        // skipped.
        if (auto* item = o->GetComponent<Hestrel::ItemScript>(); item && stored(keys::Gone, gone) && gone) {
            item->usedUp = true;
            o->SetActive(false);
            world->Destroy(o);
            continue;
        }
        if (auto* door = o->GetComponent<Hestrel::DoorScript>()) {
            int locked = door->isLocked, open = door->isOpened;
            const bool any = stored(keys::Locked, locked);
            // The open key is looked up first in the condition so that it is read even when the
            // lock key was found; the other order would short-circuit and leave it unread. A
            // missing key keeps the scene's value: with only the lock stored as 0, the door is
            // unlocked and stays open or shut as the scene has it.
            if (stored(keys::Open, open) || any) door->Restore(locked, open);
        }
        if (auto* drawer = o->GetComponent<Hestrel::DrawerScript>()) {
            int locked = drawer->isLocked, open = drawer->isOpened;
            const bool any = stored(keys::Locked, locked);
            if (stored(keys::Open, open) || any) drawer->Restore(locked, open);
        }
        int open = 0;
        if (auto* cabinet = o->GetComponent<Hestrel::CabinetScript>(); cabinet && stored(keys::Open, open) && open)
            cabinet->RestoreOpened();
        if (stored(keys::Active, active)) o->SetActive(active);
        if (stored(keys::Played, played) && played)
            for (const auto& clip : PlayedClips)
                if (clip && clip->gameObject() == o) clip->Play();
    }
    for (Resting& r : resting_) {
        Hestrel::BoxScript* box = r.box.Get();
        hw::Vector3 position;
        hw::Quaternion rotation;
        if (!Alive(box) || !ReadPose(r.keys, position, rotation)) continue;
        box->transform()->SetPositionAndRotation(position, rotation);
        if (auto* body = box->gameObject()->GetComponent<hw::Rigidbody>()) {
            // Speed gathered before the restore would carry the box away from its saved place.
            body->SetVelocity({});
            body->SetAngularVelocity({});
        }
        r.position = position;
        r.rotation = rotation;
    }
    if (Hestrel::HeroPlayerScript* hero = Hestrel::HeroPlayerScript::Instance.Get()) {
        if (hw::PlayerPrefs::HasKey(keys::KeysHeld))
            hero->Keys_Grabbed = SplitKeys(hw::PlayerPrefs::GetString(keys::KeysHeld, ""));
        // Taken after the stored keys are in place, or from the scene's own keys when none are
        // stored, so only a later change is written.
        keysHeld_ = JoinKeys(hero->Keys_Grabbed);
    }
    RestoreDeliveries();
}

void HouseSave::RestoreDeliveries() {
    ComputerScreen* store = ComputerScreen::instance.Get();
    int count = hw::PlayerPrefs::GetInt(keys::Deliveries, 0);
    if (count > kMostDeliveries) {
        hw::Debug::LogWarning("HouseSave: the saves list " + std::to_string(count) +
                              " deliveries; the save is damaged, the first " +
                              std::to_string(kMostDeliveries) + " are read");
        count = kMostDeliveries;
    }
    // This is also the number the next new delivery gets, so it counts records that are left out
    // below and is set even without a store. With five records and one unreadable, four parcels
    // return and the next delivery is number 5, overwriting nothing. A negative count becomes 0.
    deliveryRecords_ = std::max(count, 0);
    if (!store) return;
    int leftOut = 0;
    for (int n = 0; n < deliveryRecords_; ++n) {
        const std::string item = hw::PlayerPrefs::GetString(keys::Delivery(n, keys::Template), "");
        const ItemButtonsCreator* entry = store->EntryDelivering(item);
        std::vector<std::string> poseKeys = PoseKeys([n](const char* suffix) { return keys::Delivery(n, suffix); });
        hw::Vector3 position;
        hw::Quaternion rotation;
        if (!entry || !ReadPose(poseKeys, position, rotation)) {
            ++leftOut;
            continue;
        }
        hw::SceneObject* parcel = store->Deliver(entry->SpawnItemOBJ, nullptr, position, rotation);
        if (auto* box = parcel ? parcel->GetComponent<Hestrel::BoxScript>() : nullptr) {
            TrackResting(*box, std::move(poseKeys));
            // The entry TrackResting has just added is given the pose from the saves, so Capture
            // measures movement from there.
            resting_.back().position = position;
            resting_.back().rotation = rotation;
        }
    }
    // Parcels put back above count as recorded; otherwise Capture would write them again under new
    // numbers.
    deliveriesSeen_ = store->Delivered.size();
    if (leftOut > 0)
        hw::Debug::LogWarning("HouseSave: " + std::to_string(leftOut) +
                              " saved deliveries are not a catalogue item at a place (a damaged save); "
                              "they are left out");
}

// Writes into PlayerPrefs but does not call Save, which is left to the caller because the hook
// runs this as part of a save.
bool HouseSave::Capture() {
    // Before Restore, deliveryRecords_ is still 0, and a new delivery would be written over the
    // first saved one.
    if (!restored_ || gameObject()->isDestroying()) return false;
    bool wrote = false;
    for (Flag& f : flags_) {
        const int now = f.read();
        // A reading of -1 leaves the stored value alone, which is how a spent item stays spent
        // after its object is gone.
        if (now < 0 || now == f.saved) continue;
        hw::PlayerPrefs::SetInt(f.key, now);
        f.saved = now;
        wrote = true;
    }
    if (ComputerScreen* store = ComputerScreen::instance.Get()) {
        for (; deliveriesSeen_ < store->Delivered.size(); ++deliveriesSeen_) {
            const ComputerScreen::Delivery& d = store->Delivered[deliveriesSeen_];
            auto* box = d.object ? d.object->GetComponent<Hestrel::BoxScript>() : nullptr;
            // The index moves on even when an entry is skipped, so a delivery without a box is
            // looked at once and not again.
            if (!box || deliveryRecords_ >= kMostDeliveries) continue;
            const int n = deliveryRecords_++;
            hw::PlayerPrefs::SetString(keys::Delivery(n, keys::Template), d.item);
            std::vector<std::string> poseKeys = PoseKeys([n](const char* suffix) { return keys::Delivery(n, suffix); });
            WritePose(poseKeys, *box->transform());
            // The count goes up after the item and pose are written, so it does not cover a
            // half-written record.
            hw::PlayerPrefs::SetInt(keys::Deliveries, deliveryRecords_);
            TrackResting(*box, std::move(poseKeys));
            wrote = true;
        }
    }
    for (Resting& r : resting_) {
        Hestrel::BoxScript* box = r.box.Get();
        // A carried box keeps its last saved pose until it is let go and has come to rest.
        if (!Alive(box) || box->isHolding) continue;
        if (auto* item = box->gameObject()->GetComponent<Hestrel::ItemScript>(); item && item->usedUp) continue;
        if (auto* body = box->gameObject()->GetComponent<hw::Rigidbody>();
            body && (body->velocity().sqrMagnitude() > kRestingSpeedSq ||
                     body->angularVelocity().sqrMagnitude() > kRestingSpeedSq))
            continue;
        const hw::Transform& t = *box->transform();
        // The baseline moves only on a write, so small shifts add up: three of 0.004 in one
        // direction make 0.012, which passes the 0.01 limit and is saved.
        if ((t.position() - r.position).sqrMagnitude() <= kMovedSq &&
            hw::Quaternion::Angle(t.rotation(), r.rotation) <= kTurnedDegrees)
            continue;
        WritePose(r.keys, t);
        r.position = t.position();
        r.rotation = t.rotation();
        wrote = true;
    }
    if (Hestrel::HeroPlayerScript* hero = Hestrel::HeroPlayerScript::Instance.Get(); Alive(hero)) {
        std::string held = JoinKeys(hero->Keys_Grabbed);
        // Comparing the joined text catches added, removed and reordered keys alike.
        if (held != keysHeld_) {
            hw::PlayerPrefs::SetString(keys::KeysHeld, held);
            keysHeld_ = std::move(held);
            wrote = true;
        }
    }
    return wrote;
}
