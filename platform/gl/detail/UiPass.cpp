/*
 * Turns UI and GUI commands into one list of coloured, textured triangles and draws it over the
 * frame. Draw clears the list, sends canvas commands through Image or Text and GUI commands
 * through Gui, then uploads the vertices together and issues a draw call per non-empty Batch. Use
 * opens a batch or continues the last one, and has to come before the Triangle calls that belong
 * to it. Coordinates are pixels with y up, and later commands cover earlier ones because there is
 * no depth test.
 */
#include "platform/gl/detail/UiPass.h"

#include "platform/gl/GlApi.h"

#include <algorithm>
#include <cmath>

#include "platform/gl/detail/FontAtlas.h"
#include "platform/gl/detail/GlShaders.h"
#include "platform/gl/detail/GlTextureCache.h"
#include "platform/objects/SceneObject.h"
#include "platform/render/Sprite.h"
#include "platform/ui/GUI.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace hw::gl {

namespace {

// Where p lies between the corners (lower-left origin, along the bottom and
// left edges), for rectangles however they are turned.
glm::vec2 Param(Vector2 p, const std::array<Vector2, 4>& c) {
    // Projects p on the bottom and left edges and divides by their squared lengths. With corners
    // (0,0), (0,50), (100,50), (100,0), the point (25,25) gives (0.25, 0.5). An edge of almost no
    // length gives 0 instead of a division by zero.
    glm::vec2 o = ToGlm(c[0]);
    glm::vec2 ex = ToGlm(c[3]) - o, ey = ToGlm(c[1]) - o;
    glm::vec2 d = ToGlm(p) - o;
    float lx = glm::dot(ex, ex), ly = glm::dot(ey, ey);
    return {lx > 1e-8f ? glm::dot(d, ex) / lx : 0.0f, ly > 1e-8f ? glm::dot(d, ey) / ly : 0.0f};
}

int StyleOf(const SceneObject* o) {
    // 0 is the plain style, and also the answer when the object is gone or has no Text.
    if (!o) return 0;
    auto* t = o->GetComponent<hw::Text>();
    if (!t) return 0;
    switch (t->fontStyle) {
        case FontStyle::Bold: return 1;
        case FontStyle::Italic: return 2;
        case FontStyle::BoldAndItalic: return 3;
        default: return 0;
    }
}

}  // namespace

UiPass::~UiPass() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
}

bool UiPass::Build(std::string& error) {
    if (!program_.Build("ui", shaders::kUiVertex, shaders::kUiFragment, error)) return false;
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    // Attribute pointers remember the buffer bound when they are set, so vbo_ is bound first. The
    // offsets follow Vertex: two floats of position, two of texture coordinates, four of colour.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const GLsizei stride = sizeof(Vertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(2 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(4 * sizeof(float)));
    glBindVertexArray(0);
    return true;
}

void UiPass::Use(unsigned texture, bool alphaOnly, bool clipped, const Rect& clip) {
    if (!batches_.empty()) {
        Batch& b = batches_.back();
        // Only the last batch is compared: adding to an earlier one with the same state would
        // change what is drawn over what. The clip rectangle is ignored when neither is clipped.
        if (b.texture == texture && b.alphaOnly == alphaOnly && b.clipped == clipped &&
            (!clipped || b.clip == clip))
            return;
        // A batch's count stays 0 until the next one opens: if the second opens after 12 vertices,
        // the first gets count 12 and the second starts at 12.
        b.count = vertices_.size() - b.first;
    }
    Batch n;
    n.texture = texture;
    n.alphaOnly = alphaOnly;
    n.clipped = clipped;
    n.clip = clip;
    n.first = vertices_.size();
    batches_.push_back(n);
}

void UiPass::Triangle(const Vertex& a, const Vertex& b, const Vertex& c) {
    vertices_.insert(vertices_.end(), {a, b, c});
}

void UiPass::Image(const UIDrawCommand& cmd, GlResources& res) {
    if (cmd.polygon.size() < 3 || cmd.color.a <= 0) return;
    Rect uv{0, 0, 1, 1};
    unsigned tex = res.textures.white();
    if (cmd.sprite && cmd.sprite->texture()) {
        uv = cmd.sprite->uvRect();
        tex = res.textures.GetRaw(cmd.sprite->sharedTexture());
    }
    Use(tex, false, cmd.clipped, cmd.clip);
    glm::vec4 col = ToGlm(cmd.color);
    auto vtx = [&](Vector2 p) {
        // Measured against the full corners, not the polygon, so a polygon cut down by clipping
        // shows the matching part of the sprite instead of squeezing it in.
        glm::vec2 t = Param(p, cmd.corners);
        return Vertex{p.x, p.y, uv.x + t.x * uv.width, uv.y + t.y * uv.height, col.r, col.g, col.b, col.a};
    };
    Vertex first = vtx(cmd.polygon[0]);
    // A fan around the first point, which suits a convex polygon: five points give three
    // triangles.
    for (size_t i = 1; i + 1 < cmd.polygon.size(); ++i)
        Triangle(first, vtx(cmd.polygon[i]), vtx(cmd.polygon[i + 1]));
}

void UiPass::TextLines(const std::vector<std::string>& lines, float x0, float yBottom, float x1,
                       float yTop, float fontPx, float lineH, float ax, float ay, int style,
                       glm::vec4 col, GlResources& res) {
    FontAtlas& font = res.font;
    if (!font.loaded() || fontPx < 1 || lines.empty()) return;
    const int px = static_cast<int>(std::lround(fontPx));
    // The lines are placed as one block. In a box from 0 to 100, two lines of 20 at ay 0.5 start
    // at 100 - 0.5 * (100 - 40) = 70 and end at 30.
    const float blockH = lineH * static_cast<float>(lines.size());
    // ay: 1 top, 0.5 middle, 0 bottom.
    float blockTop = yTop - (1 - ay) * ((yTop - yBottom) - blockH);
    const float asc = font.ascender(fontPx), desc = font.descender(fontPx);
    for (size_t i = 0; i < lines.size(); ++i) {
        float lineTop = blockTop - lineH * static_cast<float>(i);
        // Centres the glyph height in the line; the descender is negative. With lineH 20, ascender
        // 12 and descender -4, the baseline is 2 + 12 = 14 below the line's top.
        float baseline = std::round(lineTop - (lineH - (asc - desc)) * 0.5f - asc);
        float w = font.Measure(lines[i], fontPx, style);
        float pen = std::round(x0 + ax * ((x1 - x0) - w));
        char32_t prev = 0;
        for (char32_t c : FontAtlas::Decode(lines[i])) {
            if (prev) pen += font.Kerning(prev, c, fontPx, style);
            prev = c;
            const Glyph* g = font.Get(c, px, style);
            float adv = font.Advance(c, fontPx, style);
            if (g && g->width > 0) {
                // The pen keeps its fractions and just the drawn position is rounded, so glyphs
                // sit on whole pixels without the error adding up along the line.
                float gx0 = std::round(pen) + static_cast<float>(g->left);
                float gy1 = baseline + static_cast<float>(g->top);
                float gx1 = gx0 + static_cast<float>(g->width), gy0 = gy1 - static_cast<float>(g->height);
                Vertex a{gx0, gy0, g->u0, g->v0, col.r, col.g, col.b, col.a};
                Vertex b{gx0, gy1, g->u0, g->v1, col.r, col.g, col.b, col.a};
                Vertex cc{gx1, gy1, g->u1, g->v1, col.r, col.g, col.b, col.a};
                Vertex d{gx1, gy0, g->u1, g->v0, col.r, col.g, col.b, col.a};
                Triangle(a, b, cc);
                Triangle(a, cc, d);
            }
            pen += adv;
        }
    }
}

void UiPass::Text(const UIDrawCommand& cmd, GlResources& res) {
    if (cmd.lines.empty() || cmd.color.a <= 0) return;
    // Canvas units to pixels, from how wide the element came out on screen.
    float scale = 1;
    // A rect 200 units wide that spans 300 pixels gives 1.5, so font size 14 becomes 21. The scale
    // stays 1 if the object is gone, has no RectTransform or is almost without width.
    if (SceneObject* o = cmd.object.Get())
        if (auto* rt = o->GetComponent<RectTransform>()) {
            float w = rt->rect().width;
            float sw = Vector2::Distance(cmd.corners[0], cmd.corners[3]);
            if (w > 1e-3f && sw > 1e-3f) scale = sw / w;
        }
    Use(res.font.texture(), true, cmd.clipped, cmd.clip);
    // Taken with min and max so that a flipped element still gives x0 <= x1 and y0 <= y1.
    float x0 = std::min(cmd.corners[0].x, cmd.corners[2].x), x1 = std::max(cmd.corners[0].x, cmd.corners[2].x);
    float y0 = std::min(cmd.corners[0].y, cmd.corners[2].y), y1 = std::max(cmd.corners[0].y, cmd.corners[2].y);
    float lineH = cmd.lineHeight > 0 ? cmd.lineHeight * scale : static_cast<float>(cmd.fontSize) * 1.15f * scale;
    TextLines(cmd.lines, x0, y0, x1, y1, static_cast<float>(cmd.fontSize) * scale, lineH,
              AnchorX(cmd.alignment), AnchorY(cmd.alignment), StyleOf(cmd.object.Get()), ToGlm(cmd.color), res);
}

void UiPass::Gui(const GUIDrawCommand& cmd, GlResources& res, int height) {
    const float h = static_cast<float>(height);
    std::vector<Vector2> c = cmd.Corners();  // GUI space: upper-left, upper-right, lower-right, lower-left
    // GUI y runs down from the top, while the rest of this pass runs up: at height 600, y 10
    // becomes 590.
    for (Vector2& p : c) p.y = h - p.y;
    glm::vec4 col = ToGlm(cmd.color);
    if (cmd.kind == GUIDrawCommand::Kind::Label) {
        // Turned labels are drawn unturned, in the box their corners span.
        Use(res.font.texture(), true, false, {});
        std::vector<std::string> lines = hw::Text::Wrap(cmd.text, cmd.rect.width, static_cast<int>(kGuiFontSize),
                                                        FontStyle::Normal);
        float x0 = std::min({c[0].x, c[1].x, c[2].x, c[3].x}), x1 = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
        float y0 = std::min({c[0].y, c[1].y, c[2].y, c[3].y}), y1 = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
        TextLines(lines, x0, y0, x1, y1, kGuiFontSize, kGuiFontSize * 1.15f, 0, 1, 0, col, res);
        return;
    }
    if (!cmd.texture) return;
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    float tw = static_cast<float>(cmd.texture->width()), th = static_cast<float>(cmd.texture->height());
    float rw = std::fabs(cmd.rect.width), rh = std::fabs(cmd.rect.height);
    if (tw > 0 && th > 0 && rw > 0 && rh > 0 && cmd.scaleMode != ScaleMode::StretchToFill) {
        float texAspect = tw / th, rectAspect = rw / rh;
        if (cmd.scaleMode == ScaleMode::ScaleAndCrop) {
            if (texAspect > rectAspect) {
                // The texture is wider than the rect, so its sides are cut: 200x100 in a square
                // gives keep 0.5 and u from 0.25 to 0.75.
                float keep = rectAspect / texAspect;
                u0 = (1 - keep) * 0.5f;
                u1 = u0 + keep;
            } else {
                float keep = texAspect / rectAspect;
                v0 = (1 - keep) * 0.5f;
                v1 = v0 + keep;
            }
        } else {  // ScaleToFit: shrink the quad toward its centre
            float sx = texAspect > rectAspect ? 1 : texAspect / rectAspect;
            float sy = texAspect > rectAspect ? rectAspect / texAspect : 1;
            // Shrinks along the quad's own half-axes, so a turned quad stays turned. The same
            // 200x100 texture in a square gets sx 1 and sy 0.5.
            Vector2 centre = (c[0] + c[2]) * 0.5f;
            Vector2 ax = (c[1] - c[0]) * 0.5f, ay = (c[3] - c[0]) * 0.5f;
            c[0] = centre - ax * sx - ay * sy;
            c[1] = centre + ax * sx - ay * sy;
            c[2] = centre + ax * sx + ay * sy;
            c[3] = centre - ax * sx + ay * sy;
        }
    }
    Use(res.textures.GetRaw(cmd.texture), false, false, {});
    Vertex ul{c[0].x, c[0].y, u0, v1, col.r, col.g, col.b, col.a};
    Vertex ur{c[1].x, c[1].y, u1, v1, col.r, col.g, col.b, col.a};
    Vertex lr{c[2].x, c[2].y, u1, v0, col.r, col.g, col.b, col.a};
    Vertex ll{c[3].x, c[3].y, u0, v0, col.r, col.g, col.b, col.a};
    Triangle(ul, ur, lr);
    Triangle(ul, lr, ll);
}

void UiPass::Draw(const UIDrawList& list, const std::vector<GUIDrawCommand>& gui, GlResources& res,
                  int width, int height) {
    vertices_.clear();
    batches_.clear();
    for (const UIDrawCommand& cmd : list) {
        if (cmd.clipped && (cmd.clip.width <= 0 || cmd.clip.height <= 0)) continue;
        if (cmd.kind == UIDrawCommand::Kind::Image)
            Image(cmd, res);
        else
            Text(cmd, res);
    }
    for (const GUIDrawCommand& cmd : gui) Gui(cmd, res, height);
    if (vertices_.empty()) return;
    // No later Use closes the last batch, so its count is set here. Vertices exist at this point,
    // so a batch does too.
    batches_.back().count = vertices_.size() - batches_.back().first;
    // Glyphs added while building are uploaded once, before drawing.
    res.font.texture();

    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    size_t bytes = vertices_.size() * sizeof(Vertex);
    if (bytes > capacity_) {
        // Room for twice the need, so that a slowly growing interface does not reallocate each
        // frame.
        capacity_ = bytes * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices_.data());
    program_.Use();
    program_.Set("uScreen", glm::vec2(width, height));
    program_.Set("uTex", 0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so an opaque target stays opaque: 0.5 over 1 gives 0.5 + 1 * 0.5 =
    // 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    for (const Batch& b : batches_) {
        if (b.count == 0) continue;
        if (b.clipped) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(static_cast<GLint>(std::floor(b.clip.x)), static_cast<GLint>(std::floor(b.clip.y)),
                      static_cast<GLsizei>(std::ceil(b.clip.width)), static_cast<GLsizei>(std::ceil(b.clip.height)));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        program_.Set("uAlphaOnly", b.alphaOnly ? 1 : 0);
        glBindTexture(GL_TEXTURE_2D, b.texture);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(b.first), static_cast<GLsizei>(b.count));
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glBindVertexArray(0);
}

}  // namespace hw::gl
