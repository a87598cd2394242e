#pragma once
// The cat of "Chase" played the way the chase is meant to go, one frame at a time:
// it walks (its own controller, with the keys held as a player holds them) to a piece
// of crockery, breaks it (what a swat that lands does), waits a few metres off for
// Granny to come and find it, and runs from her while she chases. Granny goes by her
// own rules throughout: she investigates, searches, chases for her chase's length or
// until she catches the cat, then wanders until the next break.

#include <string>
#include <vector>

#include "platform/math/Vector3.h"

class BrokenItem;
class GrannyAI;

namespace hw {
class Transform;
class World;
}  // namespace hw

namespace Hestrel {
class FirstPersonController;
}  // namespace Hestrel

namespace bench {

class ChaseDriver {
public:
    struct Tally {
        long frames = 0, chasing = 0;
        int chasesStarted = 0, chasesEnded = 0, catches = 0, breaks = 0;
        double catMetres = 0;
    };

    ~ChaseDriver();
    // `room`: only the crockery of that room (a BrokenItem's objectLocation) and the
    // floor around it; empty: every piece the cat can walk up to. False with `why`
    // when the scene lacks the cat, Granny or crockery within the cat's reach.
    bool Begin(hw::World& world, const std::string& room, std::string& why);
    // Before each frame.
    void Step();
    // Counts from now on.
    void ResetTally() { tally_ = {}; }
    const Tally& tally() const { return tally_; }

private:
    struct Piece {
        BrokenItem* item;
        hw::Vector3 stand;  // a floor point beside it the cat can walk to
    };
    enum class Plan { ToPiece, Lookout, Flee };

    bool Floor(hw::Vector3 near, float radius, hw::Vector3& out) const;
    bool Walkable(hw::Vector3 from, hw::Vector3 to) const;
    void Head(hw::Vector3 to, bool run);
    void Hold(float forward, bool run);
    void PickPiece();
    hw::Vector3 Refuge() const;

    hw::Transform* cat_ = nullptr;
    hw::Transform* eye_ = nullptr;
    Hestrel::FirstPersonController* controller_ = nullptr;
    GrannyAI* granny_ = nullptr;
    std::vector<Piece> pieces_;
    std::vector<hw::Vector3> refuges_;  // floor points to run to
    float floorY_ = 0;
    hw::Vector3 roomMin_, roomMax_;

    Plan plan_ = Plan::ToPiece;
    int target_ = -1;
    hw::Vector3 goal_;
    std::vector<hw::Vector3> corners_;
    int repathIn_ = 0, waitFor_ = 0, stuckFor_ = 0, nextPiece_ = 0;
    hw::Vector3 last_;
    bool running_ = false, wasChasing_ = false, wasOut_ = false;
    Tally tally_;
};

}  // namespace bench
