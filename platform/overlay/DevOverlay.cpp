/*
 * Draws developer windows over the running game with Dear ImGui on SDL and OpenGL: an object tree,
 * an inspector that edits fields, a console and frame time plots. RecordFrame takes in timings and
 * captured log entries, HandleEvent passes input to ImGui and tells the caller whether the overlay
 * took it, and Draw builds and renders the windows. They share one Impl, where a click in the tree
 * sets the object id that the inspector looks up. If the ImGui backends do not start, events and
 * drawing are skipped, while timings and the log are still collected.
 */
#include "platform/overlay/DevOverlay.h"

#include <SDL.h>
#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <deque>

#include "platform/console/Console.h"
#include "platform/device/Application.h"
#include "platform/log/Debug.h"
#include "platform/objects/Component.h"
#include "platform/objects/SceneObject.h"
#include "platform/objects/Transform.h"
#include "platform/objects/TypeInfo.h"
#include "platform/objects/World.h"
#include "platform/scenes/SceneSystem.h"

namespace hw {

namespace {

// 240 samples cover four seconds at 60 frames per second.
constexpr size_t kFrameHistory = 240;
// In bytes: 65,536. Print drops the oldest text beyond this.
constexpr size_t kLogLimit = 64 * 1024;

// One editable field; true when it was changed (the value is written back).
bool EditValue(const char* label, const FieldInfo& f, Value& v) {
    // The cases below leave with break, never return, so that EndDisabled and PopID at the bottom
    // always match what was pushed here.
    ImGui::PushID(label);
    bool changed = false;
    if (f.readOnly) ImGui::BeginDisabled();
    switch (f.type.kind) {
        case ValueKind::Bool: {
            bool b = v.As<bool>() ? *v.As<bool>() : false;
            if (ImGui::Checkbox(label, &b)) v = Value(b), changed = true;
            break;
        }
        case ValueKind::Int: {
            double d = 0;
            v.ToNumber(d);
            // Going through double loses nothing, since a 32-bit int fits in one exactly.
            int i = static_cast<int>(d);
            if (ImGui::DragInt(label, &i)) v = Value(i), changed = true;
            break;
        }
        case ValueKind::Float: {
            double d = 0;
            v.ToNumber(d);
            float x = static_cast<float>(d);
            if (ImGui::DragFloat(label, &x, 0.01f)) v = Value(x), changed = true;
            break;
        }
        case ValueKind::String: {
            // The buffer is refilled from the field each frame, while ImGui keeps the text being
            // typed. EnterReturnsTrue holds back the write until Enter is pressed, so the field
            // never takes a half-typed string.
            std::array<char, 512> buf{};
            if (const std::string* s = v.As<std::string>()) std::snprintf(buf.data(), buf.size(), "%s", s->c_str());
            if (ImGui::InputText(label, buf.data(), buf.size(), ImGuiInputTextFlags_EnterReturnsTrue))
                v = Value(std::string(buf.data())), changed = true;
            break;
        }
        // For the vector, quaternion and color kinds, no widget is drawn when the value does not
        // hold the expected type.
        case ValueKind::Vector2:
            if (const Vector2* p = v.As<Vector2>()) {
                float a[2] = {p->x, p->y};
                if (ImGui::DragFloat2(label, a, 0.01f)) v = Value(Vector2{a[0], a[1]}), changed = true;
            }
            break;
        case ValueKind::Vector3:
            if (const Vector3* p = v.As<Vector3>()) {
                float a[3] = {p->x, p->y, p->z};
                if (ImGui::DragFloat3(label, a, 0.01f)) v = Value(Vector3{a[0], a[1], a[2]}), changed = true;
            }
            break;
        case ValueKind::Vector4:
            if (const Vector4* p = v.As<Vector4>()) {
                float a[4] = {p->x, p->y, p->z, p->w};
                if (ImGui::DragFloat4(label, a, 0.01f)) v = Value(Vector4{a[0], a[1], a[2], a[3]}), changed = true;
            }
            break;
        case ValueKind::Quaternion:
            if (const Quaternion* q = v.As<Quaternion>()) {
                // Rotations are edited as three Euler angles. The quaternion is rebuilt only after
                // a drag, so merely showing the field never passes it through the conversion.
                Vector3 e = q->eulerAngles();
                float a[3] = {e.x, e.y, e.z};
                if (ImGui::DragFloat3(label, a, 0.5f))
                    v = Value(Quaternion::Euler(a[0], a[1], a[2])), changed = true;
            }
            break;
        case ValueKind::Color:
            if (const Color* c = v.As<Color>()) {
                float a[4] = {c->r, c->g, c->b, c->a};
                if (ImGui::ColorEdit4(label, a)) v = Value(Color{a[0], a[1], a[2], a[3]}), changed = true;
            }
            break;
        case ValueKind::Enum: {
            const EnumInfo* info = f.type.Enum();
            std::string current = v.ToString();
            // EndCombo may be called only when BeginCombo returned true. The picked entry is
            // stored as its name, so the field's setter receives a string.
            if (info && ImGui::BeginCombo(label, current.c_str())) {
                for (const std::string& n : info->names)
                    if (ImGui::Selectable(n.c_str(), n == current)) v = Value(n), changed = true;
                ImGui::EndCombo();
            }
            break;
        }
        default:
            // Kinds without an editor are shown as text and never report a change.
            ImGui::LabelText(label, "%s", v.ToString().c_str());
            break;
    }
    if (f.readOnly) ImGui::EndDisabled();
    ImGui::PopID();
    return changed && !f.readOnly;
}

}  // namespace

// The overlay's whole state. The console stays null until the ImGui backends have started, so code
// using it has to check.
struct DevOverlay::Impl {
    World& world;
    bool ok = false;
    bool visible = false;
    SDL_Window* window = nullptr;
    ImGuiContext* context = nullptr;
    std::unique_ptr<Console> console;
    std::string log;
    std::array<char, 512> input{};
    std::deque<float> frameMs, renderMs;
    // An id rather than a pointer, because the object may be destroyed while selected; the look-up
    // then finds nothing. 0 means no selection.
    ObjectId selected = 0;
    bool scrollLog = false;
    // Gathers engine log entries until RecordFrame moves them into the log and clears them.
    LogCapture capture;

    explicit Impl(World& w) : world(w) {}

    void Print(const std::string& line) {
        log += line;
        log += '\n';
        // The cut is made by bytes, not lines: if the log reaches 65,540 bytes, the first 4 go,
        // and the oldest line left may start midway.
        if (log.size() > kLogLimit) log.erase(0, log.size() - kLogLimit);
        scrollLog = true;
    }

    // Draws one object and, when its node is open, its children by recursion. The only state of
    // Impl it changes is the selection.
    void Tree(SceneObject& o) {
        ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow | ImGuiTreeNodeFlags_SpanAvailWidth;
        if (o.transform()->childCount() == 0) flags |= ImGuiTreeNodeFlags_Leaf;
        if (o.GetInstanceID() == selected) flags |= ImGuiTreeNodeFlags_Selected;
        if (!o.activeInHierarchy()) ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(0.55f, 0.55f, 0.55f, 1));
        // The node is keyed by instance id, so objects with the same name stay apart and a renamed
        // object keeps its open state.
        bool open = ImGui::TreeNodeEx(reinterpret_cast<void*>(static_cast<std::uintptr_t>(o.GetInstanceID())),
                                      flags, "%s", o.name().c_str());
        // Popped before the children are drawn, so each of them picks its own color. The test must
        // match the one for the push, or ImGui's style stack goes out of balance.
        if (!o.activeInHierarchy()) ImGui::PopStyleColor();
        // A click on the arrow only opens or closes the node; a click elsewhere on the row selects
        // the object.
        if (ImGui::IsItemClicked() && !ImGui::IsItemToggledOpen()) selected = o.GetInstanceID();
        if (open) {
            for (Transform* child : o.transform()->children())
                if (child && child->gameObject()) Tree(*child->gameObject());
            // Needed only for an open node, which includes leaves: ImGui reports those as open.
            ImGui::TreePop();
        }
    }

    void Inspector() {
        // The id is looked up anew each frame, so the panel falls back to the hint once the object
        // is gone.
        auto* o = dynamic_cast<SceneObject*>(Object::FindById(selected));
        if (!o) {
            ImGui::TextDisabled("Pick an object in the tree.");
            return;
        }
        bool active = o->activeSelf();
        if (ImGui::Checkbox("active", &active)) o->SetActive(active);
        ImGui::SameLine();
        ImGui::Text("%s  (layer %d, tag %s)", o->name().c_str(), o->layer(), o->tag().c_str());
        for (const auto& c : o->components()) {
            if (!c) continue;
            const TypeInfo& type = c->GetType();
            // Every component shows a checkbox labelled "enabled", and two may share a type. The
            // pointer as id scope keeps their widgets apart.
            ImGui::PushID(c.get());
            if (ImGui::CollapsingHeader(type.name.c_str(), ImGuiTreeNodeFlags_DefaultOpen)) {
                bool enabled = c->enabled();
                if (ImGui::Checkbox("enabled", &enabled)) c->SetEnabled(enabled);
                for (const FieldInfo* f : type.AllFields()) {
                    // Fields are read again each frame, so the panel follows the running game. The
                    // setter is called only after an edit, and a refusal goes to the console log.
                    Value v = f->get(c.get());
                    if (EditValue(f->name.c_str(), *f, v) && !f->set(c.get(), v))
                        Print("field " + f->name + " refused the value " + v.ToString());
                }
            }
            ImGui::PopID();
        }
    }

    void ConsoleWindow() {
        // The negative height leaves one row free at the bottom for the command line.
        ImGui::BeginChild("log", ImVec2(0, -ImGui::GetFrameHeightWithSpacing()), true);
        // Printed unformatted, so percent signs in logged text are not taken as format codes.
        ImGui::TextUnformatted(log.c_str(), log.c_str() + log.size());
        // Set after the text is laid out, so the view lands on the newest line. It happens only
        // after a Print, which leaves the user free to scroll back in between.
        if (scrollLog) ImGui::SetScrollHereY(1.0f);
        scrollLog = false;
        ImGui::EndChild();
        bool run = ImGui::InputText("##command", input.data(), input.size(), ImGuiInputTextFlags_EnterReturnsTrue);
        ImGui::SameLine();
        // Button comes first in the test so that it is still drawn in the frame where Enter was
        // pressed.
        run = ImGui::Button("Run") || run;
        if (run) {
            // Copied before the input is cleared, since Run needs the text afterwards.
            std::string line(input.data());
            input.fill(0);
            Run(line);
            ImGui::SetKeyboardFocusHere(-1);
        }
    }

    // Shared by the console window and RunCommand. The line is echoed even without a console, but
    // then nothing is executed.
    void Run(const std::string& line) {
        if (line.empty()) return;
        Print("> " + line);
        if (!console) return;
        ConsoleResult r = console->RunText(line);
        if (!r.ok) Print("error: " + r.error);
        // The follow-up step runs after any error is printed and before a requested quit.
        if (r.after) r.after();
        if (r.quit) Application::Quit(r.status);
    }

    struct Figures {
        float last = 0, worst = 0, perSecond = 0;
    };

    // Frames of 10, 20 and 30 ms give last 30, worst 30 and 1000 * 3 / 60 = 50 per second, an
    // average over the history rather than the rate of the last frame. The lower bound on the sum
    // prevents division by zero.
    static Figures Of(const std::deque<float>& ms) {
        Figures f;
        if (ms.empty()) return f;
        f.last = ms.back();
        f.worst = *std::max_element(ms.begin(), ms.end());
        float sum = 0;
        for (float m : ms) sum += m;
        f.perSecond = 1000.0f * static_cast<float>(ms.size()) / std::max(sum, 1e-3f);
        return f;
    }

    void Frames() {
        auto plot = [](const char* label, const std::deque<float>& d) {
            // PlotLines needs contiguous floats, which a deque does not provide.
            std::vector<float> v(d.begin(), d.end());
            Figures f = Of(d);
            char overlay[64];
            std::snprintf(overlay, sizeof overlay, "%.2f ms (worst %.2f)", f.last, f.worst);
            // The scale reaches at least 33.4 ms, so a steady 16.7 ms sits at half height, and it
            // grows when a slower frame is in the history.
            ImGui::PlotLines(label, v.data(), static_cast<int>(v.size()), 0, overlay, 0.0f,
                             std::max(33.4f, f.worst), ImVec2(0, 60));
        };
        plot("frame", frameMs);
        plot("render", renderMs);
        if (!frameMs.empty()) ImGui::Text("%.1f frames per second", Of(frameMs).perSecond);
    }

    // Needs no ImGui call, so it also works while the overlay is hidden or failed to start.
    std::string FrameTimes() const {
        if (frameMs.empty()) return "no frames yet";
        Figures frame = Of(frameMs), render = Of(renderMs);
        char line[160];
        std::snprintf(line, sizeof line,
                      "frame %.2f ms (worst %.2f), render %.2f ms (worst %.2f), %.1f frames per "
                      "second over the last %zu",
                      frame.last, frame.worst, render.last, render.worst, frame.perSecond, frameMs.size());
        return line;
    }
};

// The overlay's shaders speak the dialect its GL backend was built for.
#ifdef IMGUI_IMPL_OPENGL_ES3
constexpr const char* kImGuiGlsl = "#version 300 es";
#else
constexpr const char* kImGuiGlsl = "#version 330 core";
#endif

DevOverlay::DevOverlay(World& world, void* sdlWindow, void* glContext) : impl_(std::make_unique<Impl>(world)) {
    impl_->window = static_cast<SDL_Window*>(sdlWindow);
    IMGUI_CHECKVERSION();
    impl_->context = ImGui::CreateContext();
    ImGui::SetCurrentContext(impl_->context);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // nothing written next to the game
    ImGui::StyleColorsDark();
    // The renderer backend is tried only if the SDL one started. On failure ok stays false and the
    // console is never made.
    if (!ImGui_ImplSDL2_InitForOpenGL(impl_->window, glContext) || !ImGui_ImplOpenGL3_Init(kImGuiGlsl)) {
        Debug::LogError("The developer overlay could not start; F1 does nothing");
        return;
    }
    impl_->ok = true;
    impl_->console = std::make_unique<Console>(world, 1.0 / 60.0, [this](const std::string& s) { impl_->Print(s); });
}

DevOverlay::~DevOverlay() {
    // The console goes first because its print callback writes into Impl, which must still be
    // whole.
    impl_->console.reset();
    if (impl_->context) {
        // The backends shut down against the current context, so it is selected first and
        // destroyed only after them.
        ImGui::SetCurrentContext(impl_->context);
        if (impl_->ok) {
            ImGui_ImplOpenGL3_Shutdown();
            ImGui_ImplSDL2_Shutdown();
        }
        ImGui::DestroyContext(impl_->context);
    }
}

bool DevOverlay::ok() const { return impl_->ok; }
bool DevOverlay::visible() const { return impl_->visible; }
// Asking to show an overlay that did not start leaves it hidden.
void DevOverlay::SetVisible(bool v) { impl_->visible = v && impl_->ok; }

bool DevOverlay::ReloadScene() {
    auto* scenes = impl_->world.GetSystem<SceneSystem>();
    if (!scenes) {
        Debug::LogError("No scene system to reload from");
        return false;
    }
    return scenes->HotReload();
}

// Returns true when the overlay has taken the event and false when the caller should go on
// handling it.
bool DevOverlay::HandleEvent(const void* sdlEvent) {
    if (!impl_->ok) return false;
    ImGui::SetCurrentContext(impl_->context);
    const auto* e = static_cast<const SDL_Event*>(sdlEvent);
    // Fed even while hidden, so ImGui's view of keys and mouse is up to date when the overlay is
    // shown.
    ImGui_ImplSDL2_ProcessEvent(e);
    if (!impl_->visible) return false;
    const ImGuiIO& io = ImGui::GetIO();
    switch (e->type) {
        case SDL_KEYDOWN:
            if (e->key.keysym.scancode == SDL_SCANCODE_F5) {
                // Holding F5 reloads once; the repeats are swallowed without another reload.
                if (!e->key.repeat) ReloadScene();
                return true;
            }
            [[fallthrough]];
        case SDL_KEYUP:
            // F1 must reach the toggle even while typing.
            if (e->key.keysym.scancode == SDL_SCANCODE_F1) return false;
            return io.WantCaptureKeyboard;
        case SDL_TEXTINPUT:
            return io.WantTextInput || io.WantCaptureKeyboard;
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEWHEEL:
            return io.WantCaptureMouse;
        default:
            return false;
    }
}

// Runs whether or not the overlay is visible, so the plots already have a history when it opens.
// Times come in as seconds and are kept in milliseconds: 0.02 becomes 20.
void DevOverlay::RecordFrame(double frameSeconds, double renderSeconds) {
    impl_->frameMs.push_back(static_cast<float>(frameSeconds * 1000));
    impl_->renderMs.push_back(static_cast<float>(renderSeconds * 1000));
    while (impl_->frameMs.size() > kFrameHistory) impl_->frameMs.pop_front();
    while (impl_->renderMs.size() > kFrameHistory) impl_->renderMs.pop_front();
    // Everything the engine logged this frame joins the console's log.
    for (const LogEntry& e : impl_->capture.Entries())
        impl_->Print(e.level == LogLevel::Error     ? "error: " + e.text
                     : e.level == LogLevel::Warning ? "warning: " + e.text
                                                    : e.text);
    // Without this, the same entries would be printed again next frame.
    impl_->capture.Clear();
}

void DevOverlay::Draw() {
    if (!impl_->ok || !impl_->visible) return;
    ImGui::SetCurrentContext(impl_->context);
    // Both backends must begin their frame before ImGui::NewFrame, which uses the display size and
    // input they supply.
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();

    // These positions and sizes are only starting values. Windows the user moves stay put for the
    // session, and with no ini file they start here again next time.
    ImGui::SetNextWindowPos(ImVec2(10, 10), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(320, 460), ImGuiCond_FirstUseEver);
    if (ImGui::Begin("Objects")) {
        if (ImGui::Button("Reload scene (F5)")) ReloadScene();
        for (SceneObject* o : impl_->world.RootObjects()) impl_->Tree(*o);
    }
    // ImGui requires End after every Begin, even one that returned false for a collapsed window,
    // so it stands outside the if.
    ImGui::End();
    ImGui::SetNextWindowPos(ImVec2(340, 10), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(380, 460), ImGuiCond_FirstUseEver);
    if (ImGui::Begin("Inspector")) impl_->Inspector();
    ImGui::End();
    ImGui::SetNextWindowPos(ImVec2(10, 480), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(710, 220), ImGuiCond_FirstUseEver);
    if (ImGui::Begin("Console")) impl_->ConsoleWindow();
    ImGui::End();
    ImGui::SetNextWindowPos(ImVec2(730, 10), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(300, 190), ImGuiCond_FirstUseEver);
    if (ImGui::Begin("Frame times")) impl_->Frames();
    ImGui::End();

    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

std::string DevOverlay::FrameTimes() const { return impl_->FrameTimes(); }

// Null clears the selection.
void DevOverlay::Select(const SceneObject* object) { impl_->selected = object ? object->GetInstanceID() : 0; }

// Takes the same path as a typed line, so the command and its output also appear in the log.
void DevOverlay::RunCommand(const std::string& line) { impl_->Run(line); }
const std::string& DevOverlay::log() const { return impl_->log; }

}  // namespace hw
