#pragma once
// Registers the renderer's component (CameraTexture) and its built-in
// sprites, which scene files can name without an image file:
//   "builtin/Circle"   a white disc, soft-edged, 128 x 128
//   "builtin/Ring"     a white ring, 128 x 128
//   "builtin/White"    a white square, 4 x 4
//   "builtin/Target1" .. "builtin/Target4"
//                      blank pictures for cameras to draw into (CameraTexture)
// Sprites, textures and meshes named in scenes are checked by loading them
// (built-in ones and primitives have no file). Call it after the asset root
// is set: setting the root empties the asset cache. Safe in headless runs.

namespace hw {

inline constexpr int kCameraTargets = 4;

void RegisterGlTypes();

}  // namespace hw
