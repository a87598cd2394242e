#pragma once
// Text: a label in its rect. Lines break at '\n' and, when horizontalOverflow
// is Wrap, between words (a word longer than the rect breaks between
// letters). With verticalOverflow Truncate only the lines that fit are drawn.
//
// Widths come from a measure function: by default an estimate of 0.55 x
// fontSize per character (the renderer installs its font's real advances).
// Lines are fontSize x 1.15 x lineSpacing apart.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Graphic.h"
#include "platform/ui/TextAnchor.h"

namespace hw {

enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };
enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

class Text : public Graphic {
public:
    using Super = Graphic;
    static void Bind(TypeBuilder<Text>& b);

    std::string text;
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    float lineSpacing = 1;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;

    float lineHeight() const;
    // Lines as laid out in the current rect width (all of them).
    std::vector<std::string> Lines() const;
    // The lines drawn: Lines() cut to the rect height when truncating.
    std::vector<std::string> VisibleLines() const;
    // Unwrapped width of the longest line, and the height of Lines().
    float preferredWidth() const;
    float preferredHeight() const;

    using MeasureFn = std::function<float(std::string_view text, int fontSize, FontStyle style)>;
    // Installs the font's measure; an empty function restores the estimate.
    static void SetMeasure(MeasureFn fn);
    static float Measure(std::string_view text, int fontSize, FontStyle style = FontStyle::Normal);
    // Lines of `text` no wider than `width` (no limit when width <= 0).
    static std::vector<std::string> Wrap(const std::string& text, float width, int fontSize,
                                         FontStyle style);

    void Populate(UIDrawList& out) const override;
};

}  // namespace hw
