/*
 * Draws each frame with OpenGL. Render calls Frame, which gathers the meshes once, draws the
 * cameras that feed textures, then the cameras on screen, then the UI, and presents the result if
 * asked. RenderCamera picks what one camera sees, and DrawScene clears and draws it in passes. The
 * lists in Impl are scratch space reused by each camera and hold pointers into `items`, so `items`
 * must not change while cameras are drawn. The OpenGL context has to be current for building,
 * drawing and reading back.
 */
#include "platform/gl/GlRenderSystem.h"

#include "platform/gl/GlApi.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "platform/gl/CameraTexture.h"
#include "platform/gl/PngFile.h"
#include "platform/gl/detail/BillboardPass.h"
#include "platform/gl/detail/FontAtlas.h"
#include "platform/gl/detail/GlMeshCache.h"
#include "platform/gl/detail/GlTarget.h"
#include "platform/gl/detail/GlTextureCache.h"
#include "platform/gl/detail/KeptPicture.h"
#include "platform/gl/detail/Lighting.h"
#include "platform/gl/detail/MeshPass.h"
#include "platform/gl/detail/OutlinePass.h"
#include "platform/gl/detail/PresentPass.h"
#include "platform/gl/detail/SkyPass.h"
#include "platform/gl/detail/StaticBatches.h"
#include "platform/gl/detail/UiPass.h"
#include "platform/log/Debug.h"
#include "platform/objects/SceneObject.h"
#include "platform/objects/World.h"
#include "platform/render/Camera.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Screen.h"
#include "platform/ui/GUI.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"

namespace hw {

namespace {

struct Viewport {
    int x = 0, y = 0, w = 1, h = 1;
};

// Rounds the edges and takes the size from their difference, so cameras side by side leave no gap
// and no overlap. At width 101, halves split at 0.5 become x 0, w 51 and x 51, w 50. A rect that
// is empty or off the screen still gets one pixel.
Viewport ViewportOf(const Camera& cam, int width, int height) {
    float x0 = std::clamp(cam.rect.x, 0.0f, 1.0f), y0 = std::clamp(cam.rect.y, 0.0f, 1.0f);
    float x1 = std::clamp(cam.rect.x + cam.rect.width, 0.0f, 1.0f);
    float y1 = std::clamp(cam.rect.y + cam.rect.height, 0.0f, 1.0f);
    Viewport v;
    v.x = static_cast<int>(std::lround(x0 * static_cast<float>(width)));
    v.y = static_cast<int>(std::lround(y0 * static_cast<float>(height)));
    v.w = std::max(1, static_cast<int>(std::lround(x1 * static_cast<float>(width))) - v.x);
    v.h = std::max(1, static_cast<int>(std::lround(y1 * static_cast<float>(height))) - v.y);
    return v;
}

}  // namespace

struct GlRenderSystem::Impl {
    RendererOptions options;
    bool ok = false;
    gl::GlMeshCache meshes;
    gl::GlTextureCache textures;
    gl::FontAtlas font;
    // Built from the three members above; members are initialised in the order they are declared,
    // so it must stay below them.
    gl::GlResources res{meshes, textures, font};
    gl::MeshPass meshPass;
    gl::BillboardPass billboards;
    gl::OutlinePass outlines;
    gl::SkyPass sky;
    gl::UiPass ui;
    gl::PresentPass presentPass;
    gl::ShadowMap shadow;
    gl::StaticBatches batches;
    // The on-screen cameras' picture when render scale or samples differ from the screen's; freed
    // when they draw straight into `final`.
    gl::GlTarget scene;
    // The finished picture at screen size, UI included. Presenting and ReadFrame both take it from
    // here.
    gl::GlTarget final;
    // Keyed by the CameraTexture's instance id, not the camera's.
    std::map<ObjectId, std::unique_ptr<gl::GlTarget>> cameraTargets;
    std::map<ObjectId, gl::KeptPicture> keptPictures;  // of the cameras in cameraTargets
    bool keepPictures = true;
    std::vector<gl::MeshItem> items;
    // Pointers into `items`, refilled for each camera; the two `Here` lists are refilled for each
    // changed rectangle of a kept picture.
    std::vector<const gl::MeshItem*> opaque, transparent, prepass, inView, opaqueHere, transparentHere;
    bool depthPrepass = true;
    double lastSeconds = 0;
    bool finish = false;
    long frame = 0;
    int drawItems = 0;
    bool drewFrame = false;

    // `kept`: the camera's picture is its own, kept between frames.
    void RenderCamera(const Camera& cam, const gl::GlTarget& target, Viewport vp, bool shadows,
                      gl::KeptPicture* kept = nullptr);
    // Clears `area` of the view's picture as the camera asks and draws these meshes in it.
    int DrawScene(const Camera& cam, const gl::ViewContext& view, Viewport area,
                  std::vector<const gl::MeshItem*>& opaqueIn, std::vector<const gl::MeshItem*>& transparentIn);
    void Frame();
};

// Which opaque meshes go into the depth pre-pass: those whose sphere's radius
// is more than this share of its distance (the walls, floors and ceilings).
constexpr float kPrepassShare = 0.5f;

// Sets up the view, sorts the visible meshes into opaque and transparent, renders shadows, then
// draws. Depth and lights are written into the shared items for this camera, so its drawing must
// finish before the next camera starts.
void GlRenderSystem::Impl::RenderCamera(const Camera& cam, const gl::GlTarget& target, Viewport vp,
                                        bool shadows, gl::KeptPicture* kept) {
    gl::ViewContext view;
    gl::SetUpView(cam, vp.w, vp.h, view);
    gl::ShadowMap::GatherLights(view);

    opaque.clear();
    transparent.clear();
    for (gl::MeshItem& item : items) {
        if (!cam.DrawsLayer(item.layer)) continue;
        if (!gl::InView(view.viewProj, item.boundsCenter, item.boundsRadius)) continue;
        // A merged item is measured from the centre of its bounds; any other from its own origin,
        // the translation column of its matrix.
        const glm::vec3 at = item.merged ? item.boundsCenter : glm::vec3(item.model[3]);
        // Distance along the viewing direction, not in a straight line, so it is negative for a
        // point behind the camera.
        item.depth = glm::dot(at - view.position, view.forward);
        item.lights = gl::LightsReaching(view.lights, item.boundsCenter, item.boundsRadius);
        (item.transparent ? transparent : opaque).push_back(&item);
    }
    // -1 stands for no shadow light. Cameras drawing into textures come through here.
    if (!shadows) view.lights.shadowLight = -1;
    // Gets all items, not just the visible ones, because a mesh outside the view can still cast a
    // shadow into it.
    shadow.Render(view, meshPass, items);
    billboards.Collect(view, res);
    const Color bg = cam.backgroundColor;
    if (kept) {
        inView.assign(opaque.begin(), opaque.end());
        inView.insert(inView.end(), transparent.begin(), transparent.end());
        // A sky turns and outlines pulse on their own: such a picture is drawn whole.
        const bool followable = cam.clearFlags == CameraClearFlags::SolidColor && !gl::OutlinePass::Any();
        gl::KeptPicture::Sphere sprites;
        // Wraps the billboards' box in a sphere: the box's middle and half its diagonal. A box
        // from (0,0,0) to (2,4,4) has a diagonal of 6, so the radius is 3 around (1,2,2).
        if (glm::vec3 lo, hi; billboards.Bounds(lo, hi)) sprites = {(lo + hi) * 0.5f, glm::length(hi - lo) * 0.5f};
        kept->Update(view, target.texture(), {vp.x, vp.y, vp.w, vp.h}, {bg.r, bg.g, bg.b}, followable, inView,
                     sprites, res);
        // Returning before anything is bound or cleared leaves last time's picture in the target,
        // ready to be shown again.
        if (!kept->whole() && kept->rects().empty()) return;  // nothing it shows changed
    }

    target.Bind();
    glViewport(vp.x, vp.y, vp.w, vp.h);
    // glClear ignores the viewport but obeys the scissor, which keeps one camera's clear off the
    // pixels of the others.
    glEnable(GL_SCISSOR_TEST);
    int calls = 0;
    if (!kept || kept->whole()) {
        calls = DrawScene(cam, view, vp, opaque, transparent);
    } else {
        // Only the scissor shrinks to each rectangle. The viewport stays whole, so the meshes land
        // on the same pixels as in a full draw. A mesh reaching two rectangles is drawn, and
        // counted, twice.
        for (const gl::TexelRect& r : kept->rects()) {
            opaqueHere.clear();
            transparentHere.clear();
            for (const gl::MeshItem* item : opaque)
                if (kept->Reaches(*item, r)) opaqueHere.push_back(item);
            for (const gl::MeshItem* item : transparent)
                if (kept->Reaches(*item, r)) transparentHere.push_back(item);
            calls += DrawScene(cam, view, {r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0}, opaqueHere, transparentHere);
        }
    }
    drawItems += calls + static_cast<int>(billboards.itemCount());
    glDisable(GL_SCISSOR_TEST);
}

// Returns the draw calls of the mesh passes only; sky, billboards and outlines are not in the
// number. The caller must have bound the target, set the viewport and enabled the scissor test.
int GlRenderSystem::Impl::DrawScene(const Camera& cam, const gl::ViewContext& view, Viewport area,
                                    std::vector<const gl::MeshItem*>& opaqueIn,
                                    std::vector<const gl::MeshItem*>& transparentIn) {
    glScissor(area.x, area.y, area.w, area.h);
    // glClear obeys the write masks, so they are opened first in case an earlier pass left one
    // closed.
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl::ClearDepth(1.0);
    glClearStencil(0);
    Color bg = cam.backgroundColor;
    glClearColor(bg.r, bg.g, bg.b, 1);
    switch (cam.clearFlags) {
        // The sky case clears colour as well, so the background colour shows when no skybox is
        // set.
        case CameraClearFlags::Skybox:
        case CameraClearFlags::SolidColor:
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
            break;
        // Colour is kept, so this camera draws over the picture of the ones before it.
        case CameraClearFlags::Depth:
            glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
            break;
        case CameraClearFlags::Nothing:
            glClear(GL_STENCIL_BUFFER_BIT);
            break;
    }
    int calls = 0;
    // With a share of 0.5, a wall of radius 3 at depth 5 qualifies, since 3 > 2.5, while a crate
    // of radius 1 at that depth does not. Depth is held to at least 0.1, so a large mesh whose
    // measuring point is beside or behind the camera still counts.
    if (depthPrepass) {
        // Depth first, so each pixel is lit once, by the surface that shows.
        prepass.clear();
        // Only what covers much of the view: small things hide little, and each
        // draw costs the main thread as much as a big one.
        for (const gl::MeshItem* item : opaqueIn)
            if (!gl::IsCutout(*item->material) && item->boundsRadius > kPrepassShare * std::max(item->depth, 0.1f))
                prepass.push_back(item);
        // Only depth is to be written here. Colour writes must be on again before the real draw,
        // or the meshes would stay invisible.
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        calls += meshPass.DrawDepth(view.viewProj, prepass, false);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    }
    calls += meshPass.Draw(view, res, opaqueIn, false);
    // After the opaque meshes, so only the pixels they left open run the sky's shader.
    if (cam.clearFlags == CameraClearFlags::Skybox && RenderSettings::skybox())
        sky.Draw(view, *RenderSettings::skybox(), res);
    // Transparent meshes come after the opaque ones and the sky, because they blend with what is
    // already there.
    calls += meshPass.Draw(view, res, transparentIn, true);
    billboards.Draw(view);
    outlines.Draw(view, res);
    return calls;
}

// Draws one whole frame in a fixed order: texture cameras, screen cameras, copy to `final`, UI,
// present. If a target cannot be made it returns early, and neither drewFrame nor the frame count
// changes.
void GlRenderSystem::Impl::Frame() {
    World* world = World::Current();
    const int sw = Screen::width(), sh = Screen::height();
    const QualityLevel& q = QualitySettings::current();
    // With the scale held between 0.25 and 2, a screen 800 wide at 0.5 renders 400 wide. The
    // minimum of 1 below covers a screen size of zero.
    const float scale = std::clamp(q.renderScale, 0.25f, 2.0f);
    const int rw = std::max(1, static_cast<int>(std::lround(static_cast<float>(sw) * scale)));
    const int rh = std::max(1, static_cast<int>(std::lround(static_cast<float>(sh) * scale)));
    // At the screen's own size without samples, the cameras draw straight into the
    // picture the UI goes over: no copy of every pixel, and no second picture held.
    const bool direct = rw == sw && rh == sh && q.antiAliasing < 2;
    // If the target with samples cannot be made, one without is tried before the frame is given
    // up.
    if (direct) scene.Free();
    else if (!scene.Ensure(rw, rh, q.antiAliasing) && !scene.Ensure(rw, rh, 0)) return;
    if (!final.Ensure(sw, sh, 0)) return;
    gl::GlTarget& drawTo = direct ? final : scene;
    drawItems = 0;
    textures.SetAnisotropy(static_cast<float>(q.anisotropy));

    items.clear();
    // Gathering and batching finish before any camera runs, since RenderCamera keeps pointers into
    // `items`.
    if (world) gl::MeshPass::Collect(res, items);
    batches.Apply(res, items);
    std::vector<Camera*> cameras = world ? Camera::allCameras() : std::vector<Camera*>{};

    // Cameras that draw into textures go first, so the others show their pictures.
    textures.ClearStandIns();
    // Targets still in use move into this map. Those left behind, of cameras that are gone or
    // switched off, are freed when it replaces cameraTargets.
    std::map<ObjectId, std::unique_ptr<gl::GlTarget>> keep;
    for (Camera* cam : cameras) {
        auto* ct = cam->GetComponent<CameraTexture>();
        // The screen pass below repeats this test to leave these cameras out. The two must agree,
        // or a camera would be drawn twice or not at all.
        if (!ct || !ct->enabled() || !ct->sprite || !ct->sprite->texture()) continue;
        auto& target = cameraTargets[ct->GetInstanceID()];
        if (!target) target = std::make_unique<gl::GlTarget>();
        // Sizes are held to 1 through 4096: 0 becomes 1 and 5000 becomes 4096.
        if (!target->Ensure(std::clamp(ct->width, 1, 4096), std::clamp(ct->height, 1, 4096), 0)) continue;
        gl::KeptPicture& picture = keptPictures[ct->GetInstanceID()];
        picture.SetEnabled(keepPictures);
        RenderCamera(*cam, *target, ViewportOf(*cam, target->width(), target->height()), false, &picture);
        // Set after drawing, so cameras drawn from here on show this picture in place of the
        // sprite's texture; a texture camera earlier in this loop did not have it yet.
        textures.SetStandIn(ct->sprite->texture(), target->texture());
        keep[ct->GetInstanceID()] = std::move(target);
    }
    cameraTargets = std::move(keep);
    // A kept picture's record is dropped along with its target, so a new target cannot be mistaken
    // for one already drawn.
    for (auto it = keptPictures.begin(); it != keptPictures.end();)
        it = cameraTargets.count(it->first) ? std::next(it) : keptPictures.erase(it);

    drawTo.Bind();
    glViewport(0, 0, rw, rh);
    // The scissor has to be off for the clear to reach the whole target, including parts no camera
    // covers.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    std::vector<std::pair<const Camera*, Viewport>> onScreen;
    for (Camera* cam : cameras) {
        auto* ct = cam->GetComponent<CameraTexture>();
        if (ct && ct->enabled() && ct->sprite && ct->sprite->texture()) continue;
        onScreen.emplace_back(cam, ViewportOf(*cam, rw, rh));
    }
    for (size_t i = 0; i < onScreen.size(); ++i) {
        // A camera drawn later that clears all of this one's rect leaves none
        // of its pixels (an intro camera over the player's, say): skip it.
        const Viewport& v = onScreen[i].second;
        // Only a later camera that clears colour can hide this one; with Depth or Nothing the
        // earlier picture shows through. Its rect must contain this one's, shared edges included:
        // 0,0 at 800x600 covers 0,0 at 400x300.
        bool covered = false;
        for (size_t j = i + 1; j < onScreen.size() && !covered; ++j) {
            const Viewport& o = onScreen[j].second;
            const CameraClearFlags clear = onScreen[j].first->clearFlags;
            covered = (clear == CameraClearFlags::Skybox || clear == CameraClearFlags::SolidColor) && o.x <= v.x &&
                      o.y <= v.y && o.x + o.w >= v.x + v.w && o.y + o.h >= v.y + v.h;
        }
        if (!covered) RenderCamera(*onScreen[i].first, drawTo, v, true);
    }
    if (!direct) {
        // The samples must be merged before the picture can be read for the copy.
        scene.Resolve();
        glBindFramebuffer(GL_READ_FRAMEBUFFER, scene.readFramebuffer());
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, final.drawFramebuffer());
        // Equal sizes, which get here only with antialiasing on, are copied pixel for pixel; other
        // sizes are smoothed.
        glBlitFramebuffer(0, 0, rw, rh, 0, 0, sw, sh, GL_COLOR_BUFFER_BIT,
                          rw == sw && rh == sh ? GL_NEAREST : GL_LINEAR);
    }

    // The UI is drawn after the copy and at screen size, so a low render scale does not blur it.
    final.Bind();
    glViewport(0, 0, sw, sh);
    UIDrawList list;
    if (world)
        if (UISystem* uiSystem = world->GetSystem<UISystem>()) list = uiSystem->BuildDrawList();
    // Without a world or a UISystem the list is empty, but the GUI commands are still drawn.
    ui.Draw(list, GUI::Commands(), res, sw, sh);

    if (options.present) {
        int pw = options.presentWidth > 0 ? options.presentWidth : sw;
        int ph = options.presentHeight > 0 ? options.presentHeight : sh;
        // Framebuffer 0 is the window's own. A present size of 0 or less falls back to the
        // screen's.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        presentPass.Draw(final.texture(), pw, ph);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    drewFrame = true;

    // Counted up before the test, so the first collection comes at frame 300 and not at the start.
    if (++frame % 300 == 0) {
        meshes.Collect();
        textures.Collect();
    }
}

// The && chain stops at the first pass that fails to build, so `error` belongs to that one. `ok`
// then stays false and Render does nothing. A missing font does not stop the renderer: the result
// of SetFontPath is not used.
GlRenderSystem::GlRenderSystem(RendererOptions options) : impl_(std::make_unique<Impl>()) {
    impl_->options = std::move(options);
    std::string error;
    bool built = impl_->meshPass.Build(error) && impl_->billboards.Build(error) &&
                 impl_->outlines.Build(error) && impl_->sky.Build(error) && impl_->ui.Build(error) &&
                 impl_->presentPass.Build(error);
    if (built) impl_->shadow.Build();  // without it, no shadows (it says why)
    if (!built) {
        Debug::LogError("The renderer's GPU programs did not build, nothing will be drawn: " + error);
        return;
    }
    impl_->ok = true;
    SetFontPath(impl_->options.fontPath);
}

// The measuring function holds a bare pointer to the font inside impl_, so it is taken away before
// impl_ is destroyed.
GlRenderSystem::~GlRenderSystem() { Text::SetMeasure({}); }

bool GlRenderSystem::ok() const { return impl_->ok; }

void GlRenderSystem::Render() {
    if (!impl_->ok) return;
    auto start = std::chrono::steady_clock::now();
    impl_->Frame();
    // OpenGL queues its work. Without glFinish the measured time is mostly the cost of issuing
    // commands; with it, the time includes waiting for the GPU.
    if (impl_->finish) glFinish();
    impl_->lastSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// An empty path asks for the default font. The default is also tried when the named file fails and
// no font is loaded yet. The result tells whether the requested file loaded, so it is false even
// when the default took its place.
bool GlRenderSystem::SetFontPath(const std::string& path) {
    const std::string p = path.empty() ? gl::FontAtlas::kDefaultPath : path;
    bool loaded = impl_->font.Load(p);
    if (!loaded && !impl_->font.loaded() && !path.empty() && impl_->font.Load(gl::FontAtlas::kDefaultPath))
        Debug::LogWarning("Using the default font instead of '" + path + "'");
    if (!impl_->font.loaded()) {
        Debug::LogError("No font could be read: UI text will not show");
        return false;
    }
    // The function outlives this call but uses the font in impl_, which stays at the same address
    // for the renderer's life.
    gl::FontAtlas* font = &impl_->font;
    Text::SetMeasure([font](std::string_view text, int size, FontStyle style) {
        int s = style == FontStyle::Bold ? 1 : style == FontStyle::Italic ? 2 : style == FontStyle::BoldAndItalic ? 3 : 0;
        return font->Measure(text, static_cast<float>(size), s);
    });
    return loaded;
}

// Copies `final` back from the GPU, four bytes a pixel: 640x360 takes 921,600 bytes. Rows come
// bottom first, as glReadPixels delivers them. On failure the arguments are left untouched.
bool GlRenderSystem::ReadFrame(int& width, int& height, std::vector<std::uint8_t>& rgba) const {
    if (!impl_->ok || !impl_->drewFrame) return false;
    width = impl_->final.width();
    height = impl_->final.height();
    rgba.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, impl_->final.drawFramebuffer());
    // Rows are packed without padding, matching the size given to `rgba`.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // The picture is opaque whatever blending left in alpha.
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    return true;
}

// Saves the picture at screen size with the UI, whatever the present size is.
bool GlRenderSystem::Capture(const std::string& file, std::string& error) const {
    int w = 0, h = 0;
    std::vector<std::uint8_t> rgba;
    if (!ReadFrame(w, h, rgba)) {
        error = "no frame has been drawn yet";
        return false;
    }
    return WritePng(file, w, h, rgba, error);
}

// Takes effect at the next frame and changes only the copy shown in the window, not the size drawn
// at.
void GlRenderSystem::SetPresentSize(int width, int height) {
    impl_->options.presentWidth = width;
    impl_->options.presentHeight = height;
}

double GlRenderSystem::lastRenderSeconds() const { return impl_->lastSeconds; }
void GlRenderSystem::SetFinishEachFrame(bool finish) { impl_->finish = finish; }
// The last frame's mesh draws plus billboards, summed over the cameras that were actually drawn. A
// kept picture with no change adds nothing.
int GlRenderSystem::lastDrawItems() const { return impl_->drawItems; }
void GlRenderSystem::SetShadowCaching(bool on) { impl_->shadow.SetCaching(on); }
int GlRenderSystem::lastShadowCasterDraws() const { return impl_->shadow.lastCasterDraws(); }
void GlRenderSystem::SetInstancing(bool on) { impl_->meshPass.SetInstancing(on); }
bool GlRenderSystem::instancing() const { return impl_->meshPass.instancing(); }
void GlRenderSystem::SetDepthPrepass(bool on) { impl_->depthPrepass = on; }
// Handed to each kept picture in the next Frame, just before its camera is drawn.
void GlRenderSystem::SetKeptPictures(bool on) { impl_->keepPictures = on; }
void GlRenderSystem::SetStaticBatching(bool on) { impl_->batches.SetEnabled(on); }
int GlRenderSystem::staticBatchCount() const { return impl_->batches.batchCount(); }
int GlRenderSystem::staticBatchMembers() const { return impl_->batches.memberCount(); }

}  // namespace hw
