#pragma once
// A camera: what part of the world is drawn and how points map to the screen.
//
// Conventions (the engine's left-handed frame; only the renderer knows GL's):
//   view space    the camera's own axes: +X right, +Y up, +Z forward (depth)
//   viewport      (0,0) bottom-left to (1,1) top-right of the camera's rect;
//                 z is the depth along the camera's forward, in world units
//   screen        pixels from the bottom-left of the screen; z as viewport
// fieldOfView is vertical, in degrees; orthographicSize is half the view's
// height in world units; aspect is pixel width / pixel height. Points behind
// the camera (z < 0) come out mirrored through the centre, as in mature
// engines; a point at depth 0 is treated as being a hair in front.

#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/objects/Component.h"
#include "platform/render/Ray.h"
#include "platform/render/Rect.h"

namespace hw {

template <class T>
class TypeBuilder;

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

class Camera : public Component {
public:
    static void Bind(TypeBuilder<Camera>& b);

    // The first enabled camera, on an active object tagged "MainCamera", in
    // creation order; null when there is none.
    static Camera* main();
    // Every enabled camera on an active object, lowest depth first.
    static std::vector<Camera*> allCameras();

    float fieldOfView = 60;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    bool orthographic = false;
    float orthographicSize = 5;
    float depth = 0;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 0};
    int cullingMask = -1;  // bit per layer; -1 is everything
    Rect rect{0, 0, 1, 1};  // normalised part of the screen drawn to

    // rect in screen pixels, and its size (at least 1 x 1).
    Rect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;
    bool DrawsLayer(int layer) const;

    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    // Starts on the near plane and runs away from the camera through the point
    // (parallel to forward when orthographic). The point's z is ignored.
    Ray ScreenPointToRay(Vector3 screen) const;
    Ray ViewportPointToRay(Vector3 viewport) const;

    // World point to view space and back (no scale: the camera's position and rotation).
    Vector3 WorldToView(Vector3 world) const;
    Vector3 ViewToWorld(Vector3 view) const;
    // Half the view's height and width at depth 1 (perspective) or at any depth (orthographic).
    Vector2 HalfExtents() const;
};

}  // namespace hw
