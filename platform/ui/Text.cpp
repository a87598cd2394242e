/*
 * Breaks a string into lines, reports the size they need and emits them as one draw command.
 * Measure supplies the widths, Wrap splits at newlines and then at spaces, and BreakWord cuts
 * words too wide for a line. Lines feeds the current rect width into Wrap, VisibleLines drops what
 * does not fit the height, and Populate draws the rest. Nothing is cached, so each call works from
 * the current fields and rect.
 */
#include "platform/ui/Text.h"

#include <algorithm>

#include "platform/objects/TypeBuilder.h"
#include "platform/ui/RectTransform.h"

namespace hw {

namespace {

// The function-local static is built on first use, so a measure can be installed even during
// static initialisation.
Text::MeasureFn& CustomMeasure() {
    static Text::MeasureFn fn;
    return fn;
}

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Counts the bytes that start a UTF-8 sequence: "aé" is three bytes but counts as 2.
size_t CodePoints(std::string_view s) {
    size_t n = 0;
    for (unsigned char c : s)
        if (!IsContinuation(c)) ++n;
    return n;
}

// Splits an over-long word into pieces that fit, never inside a UTF-8 sequence.
void BreakWord(const std::string& word, float width, int size, FontStyle style,
               std::vector<std::string>& out) {
    std::string piece;
    for (size_t i = 0; i < word.size();) {
        size_t j = i + 1;
        while (j < word.size() && IsContinuation(static_cast<unsigned char>(word[j]))) ++j;
        std::string next = piece + word.substr(i, j - i);
        // A piece takes its first character even when that alone is too wide, so the loop never
        // emits an empty piece. At 5.5 per character and width 12, "abcde" becomes "ab", "cd",
        // "e".
        if (!piece.empty() && Text::Measure(next, size, style) > width) {
            out.push_back(piece);
            piece = word.substr(i, j - i);
        } else {
            piece = std::move(next);
        }
        i = j;
    }
    if (!piece.empty()) out.push_back(piece);
}

}  // namespace

void Text::Bind(TypeBuilder<Text>& b) {
    b.Field("text", &Text::text);
    b.Field("fontSize", &Text::fontSize);
    b.Field("fontStyle", &Text::fontStyle);
    b.Field("lineSpacing", &Text::lineSpacing);
    b.Field("alignment", &Text::alignment);
    b.Field("horizontalOverflow", &Text::horizontalOverflow);
    b.Field("verticalOverflow", &Text::verticalOverflow);
    b.Property("preferredWidth", &Text::preferredWidth);
    b.Property("preferredHeight", &Text::preferredHeight);
}

// The measure is shared by all texts, and later calls to Measure use it at once.
void Text::SetMeasure(MeasureFn fn) { CustomMeasure() = std::move(fn); }

float Text::Measure(std::string_view s, int size, FontStyle style) {
    if (CustomMeasure()) return CustomMeasure()(s, size, style);
    // A negative size counts as 0. At size 20 a character is 11 wide, or 11.88 in bold.
    float perChar = 0.55f * static_cast<float>(std::max(size, 0));
    if (style == FontStyle::Bold || style == FontStyle::BoldAndItalic) perChar *= 1.08f;
    return perChar * static_cast<float>(CodePoints(s));
}

// The result has at least one line: an empty string gives one empty line, and "a\n" gives "a" and
// an empty one.
std::vector<std::string> Text::Wrap(const std::string& s, float width, int size,
                                    FontStyle style) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        size_t nl = s.find('\n', start);
        std::string para = s.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        // A paragraph that fits is kept as it is, spaces included; the word loop below drops
        // leading spaces.
        if (width <= 0 || Measure(para, size, style) <= width) {
            lines.push_back(para);
        } else {
            std::string line;
            size_t i = 0;
            // The bound includes size() because a trailing space leaves i there, with one last
            // empty word to take.
            while (i <= para.size()) {
                size_t sp = para.find(' ', i);
                std::string word = para.substr(i, sp == std::string::npos ? std::string::npos : sp - i);
                std::string candidate = line.empty() ? word : line + " " + word;
                if (Measure(candidate, size, style) <= width) {
                    line = std::move(candidate);
                } else {
                    if (!line.empty()) lines.push_back(line);
                    line.clear();
                    if (Measure(word, size, style) > width) {
                        std::vector<std::string> pieces;
                        BreakWord(word, width, size, style, pieces);
                        for (size_t k = 0; k + 1 < pieces.size(); ++k) lines.push_back(pieces[k]);
                        // The last piece stays open so that following words can join it. With room
                        // for three characters, "abcd f" becomes "abc" and "d f".
                        if (!pieces.empty()) line = pieces.back();
                    } else {
                        line = word;
                    }
                }
                if (sp == std::string::npos) break;
                i = sp + 1;
            }
            lines.push_back(line);
        }
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return lines;
}

float Text::lineHeight() const {
    return static_cast<float>(std::max(fontSize, 0)) * 1.15f * lineSpacing;
}

std::vector<std::string> Text::Lines() const {
    float width = 0;
    // Wrap takes 0 as no limit, so a collapsed rect is held at 1 to keep wrapping on.
    if (horizontalOverflow == HorizontalWrapMode::Wrap)
        if (RectTransform* r = rectTransform()) width = std::max(r->rect().width, 1.0f);
    return Wrap(text, width, fontSize, fontStyle);
}

std::vector<std::string> Text::VisibleLines() const {
    std::vector<std::string> lines = Lines();
    RectTransform* r = rectTransform();
    if (verticalOverflow == VerticalWrapMode::Truncate && r && lineHeight() > 0) {
        // A line shows when it fits whole; rounding slack keeps an exact fit.
        size_t fit = static_cast<size_t>((r->rect().height + 1e-3f) / lineHeight());
        if (lines.size() > fit) lines.resize(fit);
    }
    return lines;
}

float Text::preferredWidth() const {
    float w = 0;
    // Width 0 turns wrapping off, so only newlines split the text here.
    for (const std::string& line : Wrap(text, 0, fontSize, fontStyle))
        w = std::max(w, Measure(line, fontSize, fontStyle));
    return w;
}

float Text::preferredHeight() const {
    // Without this test the single empty line from Wrap would count as one line of height.
    if (text.empty()) return 0;
    return static_cast<float>(Lines().size()) * lineHeight();
}

void Text::Populate(UIDrawList& out) const {
    UIDrawCommand cmd = BaseCommand(UIDrawCommand::Kind::Text);
    cmd.lines = VisibleLines();
    // An empty text still has one empty line, so both tests are needed to skip the command.
    if (cmd.lines.empty() || text.empty()) return;
    cmd.fontSize = fontSize;
    cmd.lineHeight = lineHeight();
    cmd.alignment = alignment;
    out.push_back(std::move(cmd));
}

}  // namespace hw
