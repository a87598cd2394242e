#pragma once
// The immediate-mode GUI for OnGUI: calls record draw commands, which the
// renderer draws over the frame and tests read. GUI space is screen pixels
// with the origin at the upper-left corner, y down; GUI::matrix() maps the
// recorded rects (the renderer applies it), colour tints them. The list
// starts empty at each pass and stays readable until the next one.
// Drawing outside the pass is refused with an error.

#include <memory>
#include <string>
#include <vector>

#include "platform/assets/Asset.h"
#include "platform/math/Color.h"
#include "platform/render/Rect.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/GUIMatrix.h"

namespace hw {

enum class ScaleMode { StretchToFill, ScaleAndCrop, ScaleToFit };

struct GUIDrawCommand {
    enum class Kind { Texture, Label };
    Kind kind = Kind::Texture;
    Rect rect;  // GUI space: x, y is the upper-left corner
    GUIMatrix matrix;
    Color color = Color::white();
    std::shared_ptr<const Texture2D> texture;
    ScaleMode scaleMode = ScaleMode::StretchToFill;
    std::string text;

    // The rect's corners after the matrix (upper-left, upper-right, lower-right, lower-left).
    std::vector<Vector2> Corners() const;
};

class GUI {
public:
    static void DrawTexture(Rect position, const std::shared_ptr<const Texture2D>& texture,
                            ScaleMode mode = ScaleMode::StretchToFill);
    static void DrawTexture(Rect position, const AssetRef<Texture2D>& texture,
                            ScaleMode mode = ScaleMode::StretchToFill) {
        DrawTexture(position, texture.shared(), mode);
    }
    static void Label(Rect position, const std::string& text);

    static const GUIMatrix& matrix();
    static void SetMatrix(const GUIMatrix& m);
    static Color color();
    static void SetColor(Color c);

    static const std::vector<GUIDrawCommand>& Commands();
    static bool InPass();
    // The UI system brackets the pass; tests may too.
    static void BeginPass();
    static void EndPass();
};

}  // namespace hw
