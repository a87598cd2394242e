/*
 * Records immediate-mode drawing as commands in one shared state. BeginPass empties the list,
 * resets matrix and colour and opens recording; each drawing call then copies the current matrix
 * and colour into its command, so later changes affect only later commands. EndPass closes
 * recording but keeps the list for readers.
 */
#include "platform/ui/GUI.h"

#include "platform/log/Debug.h"
#include "platform/ui/Event.h"

namespace hw {

namespace {

struct State {
    std::vector<GUIDrawCommand> commands;
    GUIMatrix matrix;
    Color color = Color::white();
    bool inPass = false;
    bool warned = false;
};

State& S() {
    static State s;
    return s;
}

// Logs only the first refusal, because warned is never reset; later ones return false silently.
bool CanDraw() {
    if (S().inPass) return true;
    if (!S().warned) Debug::LogError("GUI drawing outside the GUI pass (call it from OnGUI)");
    S().warned = true;
    return false;
}

}  // namespace

std::vector<Vector2> GUIDrawCommand::Corners() const {
    return {matrix.MultiplyPoint({rect.xMin(), rect.yMin()}),
            matrix.MultiplyPoint({rect.xMax(), rect.yMin()}),
            matrix.MultiplyPoint({rect.xMax(), rect.yMax()}),
            matrix.MultiplyPoint({rect.xMin(), rect.yMax()})};
}

void GUI::DrawTexture(Rect position, const std::shared_ptr<const Texture2D>& texture,
                      ScaleMode mode) {
    if (!CanDraw()) return;
    if (!texture) {
        Debug::LogWarning("GUI.DrawTexture with no texture");
        return;
    }
    GUIDrawCommand c;
    c.kind = GUIDrawCommand::Kind::Texture;
    c.rect = position;
    c.matrix = S().matrix;
    c.color = S().color;
    // The command shares ownership, so the texture stays alive until the list is cleared, even if
    // the caller lets go of it.
    c.texture = texture;
    c.scaleMode = mode;
    S().commands.push_back(std::move(c));
}

void GUI::Label(Rect position, const std::string& text) {
    if (!CanDraw()) return;
    GUIDrawCommand c;
    c.kind = GUIDrawCommand::Kind::Label;
    c.rect = position;
    c.matrix = S().matrix;
    c.color = S().color;
    c.text = text;
    S().commands.push_back(std::move(c));
}

const GUIMatrix& GUI::matrix() { return S().matrix; }
void GUI::SetMatrix(const GUIMatrix& m) { S().matrix = m; }
Color GUI::color() { return S().color; }
void GUI::SetColor(Color c) { S().color = c; }

const std::vector<GUIDrawCommand>& GUI::Commands() { return S().commands; }
bool GUI::InPass() { return S().inPass; }

void GUI::BeginPass() {
    State& s = S();
    s.commands.clear();
    s.matrix = GUIMatrix::identity();
    s.color = Color::white();
    s.inPass = true;
    Event::SetCurrent(EventType::Repaint);
}

void GUI::EndPass() {
    S().inPass = false;
    // Keeps the pass's last transform from leaking to code that reads the matrix between passes.
    S().matrix = GUIMatrix::identity();
    Event::SetCurrent(EventType::Ignore);
}

}  // namespace hw
