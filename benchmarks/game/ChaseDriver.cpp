/*
 * Plays the cat by holding virtual keys and turning its transform, with one decision per Step.
 * Begin finds the actors and gathers the crockery and refuge points; Step and Refuge index those
 * lists without asking, so Begin must have returned true first. Step chooses the plan and the
 * goal, Head follows the mesh's path there corner by corner, and Hold passes the result to the
 * input. The goal and the repath countdown are shared: whoever writes goal_ outside Head also sets
 * repathIn_ to 0, since Head would otherwise see no change and keep its old corners.
 */
#include "benchmarks/game/ChaseDriver.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/input/Input.h"
#include "platform/math/Quaternion.h"
#include "platform/navigation/NavMesh.h"
#include "platform/objects/SceneObject.h"
#include "platform/objects/Transform.h"
#include "platform/objects/World.h"

#include "game/chase/BrokenItem.h"
#include "game/chase/GrannyAI.h"
#include "game/player/FirstPersonController.h"

namespace bench {
namespace {

constexpr float kReach = 0.9f;       // from the cat to the piece it swats, across
constexpr float kLookout = 3.5f;     // inside her sight, outside her pan's reach
constexpr int kRepathFrames = 30;
constexpr int kGiveUpFrames = 600;   // waiting for a Granny who does not come

// Height is left out, so crockery on a table is compared with a cat on the floor by ground
// distance alone.
float Across(hw::Vector3 a, hw::Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// How near `point` the straight way from `a` to `b` passes, across.
float Clearance(hw::Vector3 point, hw::Vector3 a, hw::Vector3 b) {
    const float dx = b.x - a.x, dz = b.z - a.z, length2 = dx * dx + dz * dz;
    // t is where along the way the nearest spot lies: from (0,0) to (4,0) with the point at (1,3),
    // t = 4/16 = 0.25 and the clearance is 3. Two equal ends give t = 0 instead of a division by
    // zero.
    float t = length2 > 0 ? ((point.x - a.x) * dx + (point.z - a.z) * dz) / length2 : 0;
    t = std::clamp(t, 0.0f, 1.0f);
    return std::hypot(a.x + t * dx - point.x, a.z + t * dz - point.z);
}

bool Intact(const BrokenItem* item) { return !item->broken(); }

}  // namespace

// The axis and the Shift key are held in hw::Input, not in this object, so they would stay down
// after it is gone.
ChaseDriver::~ChaseDriver() { Hold(0, false); }

// The height of `near` is ignored: the search starts at the cat's floor. `out` is written only on
// success.
bool ChaseDriver::Floor(hw::Vector3 near, float radius, hw::Vector3& out) const {
    hw::NavMeshHit hit;
    if (!hw::NavMesh::SamplePosition(hw::Vector3(near.x, floorY_, near.z), hit, radius)) return false;
    if (std::fabs(hit.position.y - floorY_) > 0.3f) return false;  // a table top, the roof
    out = hit.position;
    return true;
}

bool ChaseDriver::Walkable(hw::Vector3 from, hw::Vector3 to) const {
    hw::NavMeshPath path;
    if (!hw::NavMesh::CalculatePath(from, to, hw::NavMesh::AllAreas, path) ||
        path.status != hw::NavMeshPathStatus::PathComplete || path.corners.empty())
        return false;
    for (const hw::Vector3& c : path.corners)
        if (std::fabs(c.y - floorY_) > 0.5f) return false;  // up the stairs
    // A path that ends 0.3 or more away from the goal counts as no way there.
    return Across(path.corners.back(), to) < 0.3f;
}

bool ChaseDriver::Begin(hw::World& world, const std::string& room, std::string& why) {
    auto grannies = world.FindObjectsOfType<GrannyAI>();
    granny_ = grannies.empty() ? nullptr : grannies.front();
    cat_ = granny_ ? granny_->cat.Get() : nullptr;
    controller_ = cat_ ? cat_->gameObject()->GetComponent<Hestrel::FirstPersonController>() : nullptr;
    eye_ = controller_ && controller_->Camera ? controller_->Camera->transform() : nullptr;
    // Each lookup above yields null when the one before did, so this one test covers Granny, cat,
    // controller and eye.
    if (!eye_) {
        why = "no Granny, no cat or no cat's eye in the scene";
        return false;
    }
    // Floor and Walkable both measure against this height, so it is set before either is called.
    floorY_ = cat_->position().y;
    const hw::Vector3 from = cat_->position();
    bool first = true;
    for (BrokenItem* item : world.FindObjectsOfType<BrokenItem>()) {
        if (!room.empty() && item->objectLocation != room) continue;
        const hw::Vector3 at = item->transform()->position();
        for (int a = 0; a < 16; ++a) {
            // Sixteen steps of 22.5 degrees go once round the piece while the radius cycles
            // through 0.35, 0.45, 0.55 and 0.65. The first spot that passes is taken.
            const float angle = 0.3927f * static_cast<float>(a), r = 0.35f + 0.1f * static_cast<float>(a % 4);
            hw::Vector3 stand;
            if (!Floor(at + hw::Vector3(std::cos(angle) * r, 0, std::sin(angle) * r), 0.25f, stand) ||
                Across(stand, at) > kReach - 0.1f || !Walkable(from, stand))
                continue;
            pieces_.push_back({item, stand});
            roomMin_ = first ? stand : hw::Vector3(std::min(roomMin_.x, stand.x), 0, std::min(roomMin_.z, stand.z));
            roomMax_ = first ? stand : hw::Vector3(std::max(roomMax_.x, stand.x), 0, std::max(roomMax_.z, stand.z));
            first = false;
            break;
        }
    }
    // A grid of 1 m steps over the box around the stands, widened by 1.5 on each side. Only x and
    // z of the box count.
    for (float x = roomMin_.x - 1.5f; x <= roomMax_.x + 1.5f; x += 1.0f)
        for (float z = roomMin_.z - 1.5f; z <= roomMax_.z + 1.5f; z += 1.0f) {
            hw::Vector3 p;
            if (Floor(hw::Vector3(x, 0, z), 0.4f, p) && Walkable(from, p)) refuges_.push_back(p);
        }
    // Refuge and Step fall back on refuges_.front(), which needs a list that is not empty.
    if (pieces_.size() < 2 || refuges_.size() < 4) {
        why = "too little crockery within the cat's reach, or too little floor to run on";
        return false;
    }
    last_ = cat_->position();
    PickPiece();
    return true;
}

void ChaseDriver::Hold(float forward, bool run) {
    hw::Input::SetVirtualAxis("Vertical", forward);
    // The axis is set on each call, the key only when its state changes; running_ remembers
    // whether Shift is down.
    if (run != running_) {
        if (run) hw::Input::PressVirtualKey(hw::KeyCode::LeftShift);
        else hw::Input::ReleaseVirtualKey(hw::KeyCode::LeftShift);
        running_ = run;
    }
}

// Along the mesh's path, turning body and eye as the look does.
void ChaseDriver::Head(hw::Vector3 to, bool run) {
    const hw::Vector3 at = cat_->position();
    // A path serves for at most 30 calls, or until the goal moves more than 0.3. If no path is
    // found the corners stay empty and the cat stops below.
    if (--repathIn_ <= 0 || hw::Vector3::Distance(to, goal_) > 0.3f) {
        hw::NavMeshPath path;
        corners_.clear();
        if (hw::NavMesh::CalculatePath(at, to, hw::NavMesh::AllAreas, path)) corners_ = path.corners;
        goal_ = to;
        repathIn_ = kRepathFrames;
    }
    while (!corners_.empty() && Across(corners_.front(), at) < 0.25f) corners_.erase(corners_.begin());
    if (corners_.empty()) {
        Hold(0, false);
        return;
    }
    hw::Vector3 flat = corners_.front() - at;
    flat.y = 0;
    if (flat.sqrMagnitude() < 1e-6f) return;
    const hw::Quaternion heading = hw::Quaternion::LookRotation(flat);
    cat_->SetRotation(heading);
    eye_->SetRotation(heading);
    Hold(1, run);
}

void ChaseDriver::PickPiece() {
    plan_ = Plan::ToPiece;
    target_ = -1;
    // Goes round from nextPiece_, so a piece just tried comes up last: with 5 pieces and
    // nextPiece_ at 4 the order is 4, 0, 1, 2, 3. target_ stays -1 when everything is broken.
    for (size_t i = 0; i < pieces_.size(); ++i) {
        const int n = (nextPiece_ + static_cast<int>(i)) % static_cast<int>(pieces_.size());
        if (!Intact(pieces_[static_cast<size_t>(n)].item)) continue;
        target_ = n;
        nextPiece_ = n + 1;
        break;
    }
    waitFor_ = 0;
    stuckFor_ = 0;
}

// Somewhere to run to, as far from her as a way that does not pass her can get: the
// likeliest few by the straight line, then judged by their paths.
hw::Vector3 ChaseDriver::Refuge() const {
    const hw::Vector3 her = granny_->transform()->position(), at = cat_->position();
    std::vector<std::pair<float, hw::Vector3>> likely;
    for (const hw::Vector3& p : refuges_)
        if (Across(p, at) >= 2) likely.emplace_back(4 * std::min(Clearance(her, at, p), 2.5f) + Across(p, her), p);
    if (likely.empty()) return refuges_.front();
    std::sort(likely.begin(), likely.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    likely.resize(std::min<size_t>(likely.size(), 6));
    hw::Vector3 best = likely.front().second;
    float bestScore = -1e9f;
    for (const auto& [guess, p] : likely) {
        hw::NavMeshPath path;
        if (!hw::NavMesh::CalculatePath(at, p, hw::NavMesh::AllAreas, path) || path.corners.empty()) continue;
        float clearance = 1e9f;
        hw::Vector3 from = at;
        // Each leg is measured, since a path round furniture can pass close to her where the
        // straight line did not.
        for (const hw::Vector3& c : path.corners) {
            clearance = std::min(clearance, Clearance(her, from, c));
            from = c;
        }
        const float score = 4 * std::min(clearance, 2.5f) + Across(p, her);
        if (score > bestScore) {
            bestScore = score;
            best = p;
        }
    }
    return best;
}

void ChaseDriver::Step() {
    const bool chasing = granny_->currentState == GrannyState::Chasing;
    ++tally_.frames;
    // Counted on the edges: chasing over five frames as no, no, yes, yes, no adds 2 to chasing, 1
    // started and 1 ended.
    tally_.chasing += chasing;
    tally_.chasesStarted += chasing && !wasChasing_;
    tally_.chasesEnded += !chasing && wasChasing_;
    wasChasing_ = chasing;
    const hw::Vector3 at = cat_->position();
    if (Across(at, last_) < 1) tally_.catMetres += Across(at, last_);  // not the wake-up's jump
    // Waiting on purpose counts as stuck too, which is why PickPiece and a new flight start again
    // from 0.
    if (Across(at, last_) > 0.02f) stuckFor_ = 0;
    else ++stuckFor_;
    last_ = at;

    // Knocked out: the game has the cat until it wakes.
    if (!controller_->enabled()) {
        tally_.catches += !wasOut_;
        wasOut_ = true;
        Hold(0, false);
        return;
    }
    if (wasOut_) {
        wasOut_ = false;
        PickPiece();
    }
    if (chasing) {
        // A new refuge is chosen when the flight begins, when the path is due for renewal anyway,
        // on arrival, or after more than 20 frames without progress.
        if (plan_ != Plan::Flee || repathIn_ <= 1 || Across(at, goal_) < 0.5f || stuckFor_ > 20) {
            plan_ = Plan::Flee;
            goal_ = Refuge();
            repathIn_ = 0;
            stuckFor_ = 0;
        }
        Head(goal_, true);
        return;
    }
    if (plan_ == Plan::Flee) PickPiece();  // she gave up
    if (plan_ == Plan::ToPiece) {
        // The test for -1 comes first because target_ is used as an index. A cat stuck for over 60
        // frames moves on to the next piece.
        if (target_ < 0 || !Intact(pieces_[static_cast<size_t>(target_)].item) || stuckFor_ > 60) {
            PickPiece();
            if (target_ < 0) return Hold(0, false);  // all in pieces: wait for one to come back
        }
        const Piece& piece = pieces_[static_cast<size_t>(target_)];
        if (Across(at, piece.item->transform()->position()) > kReach) return Head(piece.stand, false);
        piece.item->BreakPlate();
        ++tally_.breaks;
        // Off to where she will see it when she comes to look.
        plan_ = Plan::Lookout;
        const hw::Vector3 spot = piece.item->transform()->position();
        hw::Vector3 best = refuges_.front();
        // Takes the refuge whose distance from the break is closest to 3.5: of 1, 3 and 5 it is 3.
        for (const hw::Vector3& p : refuges_)
            if (std::fabs(Across(p, spot) - kLookout) < std::fabs(Across(best, spot) - kLookout)) best = p;
        goal_ = best;
        repathIn_ = 0;
        waitFor_ = 0;
    }
    // Lookout: found where she looks; when she searches out of sight, into it.
    if (granny_->currentState == GrannyState::Searching &&
        Across(at, granny_->transform()->position()) > granny_->detectionRange - 1)
        return Head(granny_->transform()->position(), false);
    // Frames that returned just above, walking towards a searching Granny, are not counted; the
    // walk to the lookout is.
    if (++waitFor_ > kGiveUpFrames) return PickPiece();
    if (Across(at, goal_) > 0.3f) return Head(goal_, false);
    Hold(0, false);
}

}  // namespace bench
