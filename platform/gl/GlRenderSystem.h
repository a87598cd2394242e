#pragma once
// The renderer: draws the current world's rendering model with OpenGL 3.3
// in its Render step (9), into an offscreen picture the size of hw::Screen
// times the quality level's render scale, multisampled by its anti-aliasing,
// then scales that to the screen (at the screen's own size without samples
// the cameras draw straight into the screen's picture), draws the UI canvases
// and the immediate GUI pass over it at full resolution, and copies it to the
// window.
//
// Per frame: cameras with a CameraTexture first (into their textures), then
// the others, lowest depth first, each into its viewport rect (skipping one
// whose whole rect a later camera clears and draws over): clear (sky,
// colour, depth or nothing), sky, opaque meshes (with the sun's shadow map),
// see-through meshes, sprites, lines and particles back to front, outlines.
//
// Needs a current OpenGL 3.3 core context for its whole life (make it after
// the window, destroy it before). If the GPU programs fail to build, it logs
// why once and draws nothing; the game runs on.
//
//   world.AddSystem<hw::GlRenderSystem>(options);   // after the UI system

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/objects/EngineSystem.h"

namespace hw {

struct RendererOptions {
    // A font file for UI text; empty: DejaVu Sans from the system's fonts.
    std::string fontPath;
    // Copy each frame to the default framebuffer (the window) at this size;
    // 0 x 0: the size of hw::Screen.
    int presentWidth = 0;
    int presentHeight = 0;
    bool present = true;
};

class GlRenderSystem : public EngineSystem {
public:
    explicit GlRenderSystem(RendererOptions options = {});
    ~GlRenderSystem() override;
    GlRenderSystem(const GlRenderSystem&) = delete;
    GlRenderSystem& operator=(const GlRenderSystem&) = delete;

    bool ok() const;
    void Render() override;

    // The last frame drawn (without the developer overlay): RGBA, rows bottom-up.
    bool ReadFrame(int& width, int& height, std::vector<std::uint8_t>& rgba) const;
    // Writes the last frame as a PNG; false (with `error`) when it cannot.
    bool Capture(const std::string& file, std::string& error) const;

    // Where the window's picture goes, in drawable pixels.
    void SetPresentSize(int width, int height);
    // Changes the UI font; false (and the old font stays) when it cannot be read.
    bool SetFontPath(const std::string& path);

    // Seconds the last Render took on the CPU; with finishEachFrame the GPU's
    // work is waited for too (benchmarks).
    double lastRenderSeconds() const;
    void SetFinishEachFrame(bool finish);
    // Draw calls of the last frame's camera passes (the shadow map's not counted).
    int lastDrawItems() const;
    // The sun's shadow map is kept between frames and drawn again only where
    // casters moved (on); off draws it whole every frame, the same picture.
    void SetShadowCaching(bool on);
    // Draw calls into the shadow map in the last frame.
    int lastShadowCasterDraws() const;
    // Opaque meshes alike but for their place go in one instanced draw (on
    // unless the driver refused its programs; off draws every mesh alone,
    // the same picture).
    void SetInstancing(bool on);
    bool instancing() const;
    // Opaque meshes that have stayed still for a second, sharing a material, are
    // merged into a few meshes in world space (on; off draws each alone, the same
    // picture). The batches built, and the renderers drawn through them last frame.
    void SetStaticBatching(bool on);
    // The depth of the opaque meshes that cover much of a view is drawn before
    // anything is lit, so hidden pixels are not shaded (on; off, the same picture).
    void SetDepthPrepass(bool on);
    // A camera that draws into a texture of its own (the minimap) keeps its picture
    // between frames and draws again only where a mesh moved, came, went or changed
    // (on; off draws it whole every frame: the same picture, but where the lights'
    // fading since it was drawn whole stays under a step of a colour channel).
    void SetKeptPictures(bool on);
    int staticBatchCount() const;
    int staticBatchMembers() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace hw
