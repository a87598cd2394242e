/*
 * Owns the GL objects of an offscreen picture, which Ensure makes on demand and Free gives back.
 * Without samples, drawing goes straight into the colour texture; with them it goes to
 * multisampled renderbuffers, and Resolve copies the result into the texture through a second
 * framebuffer. The texture therefore holds the new picture only after Resolve. A GL context must
 * be current wherever buffers are made, bound or freed.
 */
#include "platform/gl/detail/GlTarget.h"

#include "platform/gl/GlApi.h"

#include "platform/log/Debug.h"

namespace hw::gl {

GlTarget::~GlTarget() { Free(); }

void GlTarget::Free() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (resolveFbo_) glDeleteFramebuffers(1, &resolveFbo_);
    if (colorRb_) glDeleteRenderbuffers(1, &colorRb_);
    if (depthRb_) glDeleteRenderbuffers(1, &depthRb_);
    if (colorTex_) glDeleteTextures(1, &colorTex_);
    // Zeroed names make a second Free, such as the destructor's, do nothing.
    fbo_ = resolveFbo_ = colorRb_ = depthRb_ = colorTex_ = 0;
    width_ = height_ = samples_ = 0;
}

bool GlTarget::Ensure(int width, int height, int samples) {
    if (width < 1) width = 1;
    if (height < 1) height = 1;
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    if (samples > maxSamples) samples = maxSamples;
    // One sample is no multisampling, so 1 becomes 0. Settled before the comparison below: a
    // request for 8 where the driver allows 4 would otherwise never match and would remake
    // everything on each call.
    if (samples < 2) samples = 0;
    if (fbo_ && width == width_ && height == height_ && samples == samples_) return true;
    Free();
    width_ = width;
    height_ = height;
    samples_ = samples;

    glGenTextures(1, &colorTex_);
    glBindTexture(GL_TEXTURE_2D, colorTex_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // GL's default minifying filter wants mip levels, and this texture has none.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glGenRenderbuffers(1, &depthRb_);
    glBindRenderbuffer(GL_RENDERBUFFER, depthRb_);
    // Colour and depth must agree on the sample count, or the framebuffer is incomplete.
    if (samples_) {
        glGenRenderbuffers(1, &colorRb_);
        glBindRenderbuffer(GL_RENDERBUFFER, colorRb_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorRb_);
        glBindRenderbuffer(GL_RENDERBUFFER, depthRb_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH24_STENCIL8, width, height);
    } else {
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorTex_, 0);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    }
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthRb_);
    bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (ok && samples_) {
        // Made only with samples: Resolve and readFramebuffer take a zero name to mean the texture
        // was drawn directly.
        glGenFramebuffers(1, &resolveFbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorTex_, 0);
        ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!ok) {
        Debug::LogError("An offscreen picture of " + std::to_string(width) + "x" + std::to_string(height) +
                        " with " + std::to_string(samples) + " samples was refused by the driver");
        // Clears fbo_ as well, so the next Ensure tries again even at the same size.
        Free();
    }
    return ok;
}

void GlTarget::Bind() const { glBindFramebuffer(GL_FRAMEBUFFER, fbo_); }

void GlTarget::Resolve() const {
    if (!resolveFbo_) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace hw::gl
