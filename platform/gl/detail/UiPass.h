#pragma once
// Inside the renderer only: the UI canvases' draw list and the immediate GUI
// pass's commands, drawn over the frame in screen pixels. Images map their
// sprite's rectangle onto their corners; text is laid out line by line in
// its rect by its alignment, with glyphs from the font atlas.

#include <string>
#include <vector>

#include "platform/gl/detail/GlFrame.h"
#include "platform/gl/detail/GlProgram.h"
#include "platform/math/Vector3.h"
#include "platform/render/Rect.h"
#include "platform/ui/UIDrawList.h"

namespace hw {
struct GUIDrawCommand;
}

namespace hw::gl {

class UiPass {
public:
    UiPass() = default;
    ~UiPass();
    UiPass(const UiPass&) = delete;
    UiPass& operator=(const UiPass&) = delete;

    bool Build(std::string& error);
    // Draws into the bound framebuffer of `width` x `height` pixels.
    void Draw(const UIDrawList& list, const std::vector<GUIDrawCommand>& gui, GlResources& res,
              int width, int height);

    // GUI labels: pixel size of their text.
    static constexpr float kGuiFontSize = 14;

private:
    struct Vertex {
        float x, y, u, v, r, g, b, a;
    };
    struct Batch {
        unsigned texture = 0;
        bool alphaOnly = false;
        bool clipped = false;
        Rect clip;
        size_t first = 0, count = 0;
    };
    void Use(unsigned texture, bool alphaOnly, bool clipped, const Rect& clip);
    void Triangle(const Vertex& a, const Vertex& b, const Vertex& c);
    void Image(const UIDrawCommand& cmd, GlResources& res);
    void Text(const UIDrawCommand& cmd, GlResources& res);
    void TextLines(const std::vector<std::string>& lines, float x0, float yBottom, float x1, float yTop,
                   float fontPx, float lineH, float ax, float ay, int style, glm::vec4 color,
                   GlResources& res);
    void Gui(const GUIDrawCommand& cmd, GlResources& res, int height);

    GlProgram program_;
    unsigned vao_ = 0, vbo_ = 0;
    size_t capacity_ = 0;
    std::vector<Vertex> vertices_;
    std::vector<Batch> batches_;
};

}  // namespace hw::gl
