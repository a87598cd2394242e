#pragma once
// Inside the renderer only: copies the finished picture to the window by
// drawing it over the whole window. The driver's own copy between pictures of
// different layouts (the window's) builds a program of its own at its first
// use, which on the software renderer is a noticeable part of the first frame.

#include <string>

#include "platform/gl/detail/GlProgram.h"

namespace hw::gl {

class PresentPass {
public:
    PresentPass() = default;
    ~PresentPass();
    PresentPass(const PresentPass&) = delete;
    PresentPass& operator=(const PresentPass&) = delete;

    bool Build(std::string& error);
    // Draws `texture` over the bound framebuffer's `width` x `height` pixels.
    void Draw(unsigned texture, int width, int height);

private:
    GlProgram program_;
    unsigned vao_ = 0;
};

}  // namespace hw::gl
