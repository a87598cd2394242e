#pragma once
// NavMeshAgent: walks its object over the navigation mesh.
//
// DetourCrowd steers every agent once a frame (in the animation phase) and
// the agent writes its object's position, and its heading toward where it
// walks at `angularSpeed`. It slows to a stop `stoppingDistance` short of the
// destination (at the destination when that is 0), keeping its path.
// Setting the transform yourself moves the agent there (a warp).
//
// An agent placed off the mesh, or a destination with no mesh near it (within
// 2 units across, 4 up or down), is reported with a warning and left idle;
// SetDestination then returns false. remainingDistance is the distance along
// the path while one is known (the first corners exactly, straight on from
// there), the straight distance while the path is pending, and 0 without one.

#include "platform/math/Vector3.h"
#include "platform/objects/Component.h"

namespace hw {

template <class T>
class TypeBuilder;
namespace detail {
class NavScene;
}

class NavMeshAgent : public Component {
public:
    static void Bind(TypeBuilder<NavMeshAgent>& b);

    float speed() const { return speed_; }
    void SetSpeed(float v);
    float acceleration() const { return acceleration_; }
    void SetAcceleration(float v);
    float angularSpeed() const { return angularSpeed_; }  // degrees per second
    void SetAngularSpeed(float v);
    float stoppingDistance() const { return stoppingDistance_; }
    void SetStoppingDistance(float v);
    float radius() const { return radius_; }
    void SetRadius(float v);
    float height() const { return height_; }
    void SetHeight(float v);
    // The object's position is this far above the mesh.
    float baseOffset() const { return baseOffset_; }
    void SetBaseOffset(float v);
    bool updateRotation() const { return updateRotation_; }
    void SetUpdateRotation(bool v) { updateRotation_ = v; }

    Vector3 destination() const { return destination_; }
    bool SetDestination(Vector3 target);
    bool isStopped() const { return isStopped_; }
    // Stopped agents slow down and hold still, keeping their path.
    void SetIsStopped(bool value);
    void ResetPath();
    // Moves the agent to the mesh point nearest `position` at once. False (with a warning) off the mesh.
    bool Warp(Vector3 position);

    float remainingDistance() const;
    bool pathPending() const;
    bool hasPath() const;
    Vector3 velocity() const;
    bool isOnNavMesh() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class detail::NavScene;
    void ParamsChanged();

    float speed_ = 3.5f;
    float acceleration_ = 8.0f;
    float angularSpeed_ = 120.0f;
    float stoppingDistance_ = 0.0f;
    float radius_ = 0.5f;
    float height_ = 2.0f;
    float baseOffset_ = 0.0f;
    bool updateRotation_ = true;

    Vector3 destination_{};
    bool wantsPath_ = false;  // a destination is set and not reset
    bool isStopped_ = false;
};

}  // namespace hw
