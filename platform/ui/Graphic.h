#pragma once
// Graphic: a UI element that can be drawn and hit by pointers. A plain Graphic
// draws nothing but still takes pointers where raycastTarget is set: the
// invisible touch area. Image and Text draw.
//
// The colour drawn is color x the selectable's tint x the toggle's alpha x the
// canvas groups' alpha; only `color` is scene data.

#include "platform/math/Color.h"
#include "platform/objects/Component.h"
#include "platform/ui/UIDrawList.h"

namespace hw {

template <class T>
class TypeBuilder;
class Canvas;
class RectTransform;

class Graphic : public Component {
public:
    static void Bind(TypeBuilder<Graphic>& b);

    Color color = Color::white();
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    Canvas* canvas() const;

    Color canvasTint() const { return tint_; }
    void SetCanvasTint(Color c) { tint_ = c; }
    void SetCanvasAlpha(float a) { crossAlpha_ = a; }
    // The colour as drawn, with tint and group alpha.
    Color DrawnColor() const;

    // Appends this graphic's draw commands; the base draws nothing.
    virtual void Populate(UIDrawList& out) const;

    void Awake() override;

protected:
    // A command with the element's corners, colour and clip filled in.
    UIDrawCommand BaseCommand(UIDrawCommand::Kind kind) const;

private:
    Color tint_ = Color::white();
    float crossAlpha_ = 1;
};

}  // namespace hw
