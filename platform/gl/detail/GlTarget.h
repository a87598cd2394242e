#pragma once
// Inside the renderer only: an offscreen picture with depth and stencil,
// optionally multisampled. A multisampled target resolves into a plain
// texture that can be read, shown or saved.

namespace hw::gl {

class GlTarget {
public:
    GlTarget() = default;
    ~GlTarget();
    GlTarget(const GlTarget&) = delete;
    GlTarget& operator=(const GlTarget&) = delete;

    // Remakes the buffers when the size or sample count changed. False when
    // the driver refuses the combination (the target is then unusable).
    bool Ensure(int width, int height, int samples);
    void Bind() const;          // for drawing
    // Copies the multisampled picture into the plain texture (no-op without samples).
    void Resolve() const;
    unsigned texture() const { return colorTex_; }
    unsigned readFramebuffer() const { return resolveFbo_ ? resolveFbo_ : fbo_; }
    unsigned drawFramebuffer() const { return fbo_; }
    int width() const { return width_; }
    int height() const { return height_; }
    int samples() const { return samples_; }
    // Gives the buffers back; the next Ensure makes them again.
    void Free();

private:

    unsigned fbo_ = 0, colorRb_ = 0, depthRb_ = 0, colorTex_ = 0, resolveFbo_ = 0;
    int width_ = 0, height_ = 0, samples_ = 0;
};

}  // namespace hw::gl
