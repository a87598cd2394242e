/*
 * Turns controller JSON into a checked AnimatorController whose names have been resolved to
 * indices. LoadFile reads the text and hands it to FromJson, which parses it and lets
 * ReadController fill a new object. Parameters are read first, then states, then transitions,
 * since each part looks up names in those before it. The first error stops the reading with the
 * JSON path of the faulty entry, and the caller gets null instead of a partly filled controller.
 * Animator relies on these checks when it uses indices and parameter fields without testing them.
 */
#include "platform/animation/AnimatorController.h"

#include "platform/assets/Asset.h"
#include "platform/datafile/DataFile.h"

namespace hw {
namespace {

// Position of a string in a name table, or -1 both for an unknown name and for a value that is not
// a string. Callers cast the position to an enum.
template <size_t N>
int IndexOf(const char* const (&names)[N], const Json& j) {
    if (!j.is_string()) return -1;
    const std::string s = j.get<std::string>();
    for (size_t i = 0; i < N; ++i)
        if (s == names[i]) return static_cast<int>(i);
    return -1;
}

// Reads optional and required members of an object. An absent optional key leaves `out` as it was,
// so the defaults of the structs being filled stand. `at` is the JSON path of the object, giving
// errors such as "/states/0/name: missing".
struct Reader {
    std::string& error;
    // Returns false in every case, so that a caller can report and leave in one statement.
    bool Fail(const std::string& where, const std::string& what) {
        error = where + ": " + what;
        return false;
    }
    bool String(const Json& o, const char* key, std::string& out, const std::string& at, bool required) {
        if (!o.contains(key)) return required ? Fail(at + "/" + key, "missing") : true;
        if (!o[key].is_string()) return Fail(at + "/" + key, "expected a string");
        out = o[key].get<std::string>();
        return true;
    }
    bool Number(const Json& o, const char* key, float& out, const std::string& at) {
        if (!o.contains(key)) return true;
        if (!o[key].is_number()) return Fail(at + "/" + key, "expected a number");
        out = o[key].get<float>();
        return true;
    }
    bool Bool(const Json& o, const char* key, bool& out, const std::string& at) {
        if (!o.contains(key)) return true;
        if (!o[key].is_boolean()) return Fail(at + "/" + key, "expected true or false");
        out = o[key].get<bool>();
        return true;
    }
};

// Fills `c` as it goes and may leave it incomplete on failure; FromJson then discards it.
bool ReadController(const Json& j, AnimatorController& c, std::string& error) {
    Reader r{error};
    // Both tables must keep the order of AnimatorParameterType and AnimatorConditionMode, because
    // the index found is cast straight to the enum.
    static const char* const kTypes[] = {"Float", "Int", "Bool", "Trigger"};
    static const char* const kModes[] = {"If", "IfNot", "Greater", "Less", "Equals", "NotEqual"};

    if (j.contains("parameters")) {
        const Json& ps = j["parameters"];
        if (!ps.is_array()) return r.Fail("/parameters", "expected a list");
        for (size_t i = 0; i < ps.size(); ++i) {
            const std::string at = "/parameters/" + std::to_string(i);
            const Json& p = ps[i];
            if (!p.is_object()) return r.Fail(at, "expected an object");
            AnimatorParameter param;
            if (!r.String(p, "name", param.name, at, true)) return false;
            // Only earlier entries are in the list at this point, so the second of two equal names
            // is the one reported.
            if (c.FindParameter(param.name) >= 0) return r.Fail(at + "/name", "'" + param.name + "' is given twice");
            int type = p.contains("type") ? IndexOf(kTypes, p["type"]) : -1;
            if (type < 0) return r.Fail(at + "/type", "expected Float, Int, Bool or Trigger");
            param.type = static_cast<AnimatorParameterType>(type);
            if (p.contains("default")) {
                const Json& d = p["default"];
                // A Float takes whole numbers too, but an Int refuses a value written as 1.0. Bool
                // and Trigger both need true or false; a Trigger with default true starts out set.
                bool ok = param.type == AnimatorParameterType::Float  ? d.is_number()
                          : param.type == AnimatorParameterType::Int  ? d.is_number_integer()
                                                                      : d.is_boolean();
                if (!ok) return r.Fail(at + "/default", "does not fit the parameter's type");
                if (param.type == AnimatorParameterType::Float) param.defaultFloat = d.get<float>();
                else if (param.type == AnimatorParameterType::Int) param.defaultInt = d.get<int>();
                else param.defaultBool = d.get<bool>();
            }
            c.parameters.push_back(std::move(param));
        }
    }

    if (!j.contains("states") || !j["states"].is_array() || j["states"].empty())
        return r.Fail("/states", "expected a list of at least one state");
    const Json& ss = j["states"];
    for (size_t i = 0; i < ss.size(); ++i) {
        const std::string at = "/states/" + std::to_string(i);
        const Json& s = ss[i];
        if (!s.is_object()) return r.Fail(at, "expected an object");
        AnimatorStateDef st;
        if (!r.String(s, "name", st.name, at, true)) return false;
        // The name is reserved because a transition's "from" uses it to mean every state.
        if (st.name == "Any State" || c.FindState(st.name) >= 0)
            return r.Fail(at + "/name", "'" + st.name + "' is reserved or given twice");
        if (!r.String(s, "clip", st.clipPath, at, false)) return false;
        if (!st.clipPath.empty()) {
            std::string why;
            // The clip is loaded along with the controller, so a missing or broken clip fails the
            // whole controller with the clip's own reason. An empty path counts as no clip.
            st.clip = AssetDatabase::Load<AnimationClip>(st.clipPath, &why);
            if (!st.clip) return r.Fail(at + "/clip", "AnimationClip '" + st.clipPath + "': " + why);
        }
        if (!r.Number(s, "speed", st.speed, at)) return false;
        if (!r.String(s, "tag", st.tag, at, false)) return false;
        std::string sp;
        if (!r.String(s, "speedParameter", sp, at, false)) return false;
        if (!sp.empty()) {
            // Stored as an index into `parameters`. The Float test matters because
            // Animator::StateSpeed reads the float value without looking at the type.
            st.speedParameter = c.FindParameter(sp);
            if (st.speedParameter < 0 ||
                c.parameters[static_cast<size_t>(st.speedParameter)].type != AnimatorParameterType::Float)
                return r.Fail(at + "/speedParameter", "'" + sp + "' is not a float parameter");
        }
        c.states.push_back(std::move(st));
    }
    // Looked up only once all states are in, so it may name one anywhere in the list. Without the
    // key the field keeps its initial value.
    if (j.contains("defaultState")) {
        std::string d;
        // The key is known to be present, so this can fail only on a value that is not a string.
        if (!r.String(j, "defaultState", d, "", true)) return false;
        c.defaultState = c.FindState(d);
        if (c.defaultState < 0) return r.Fail("/defaultState", "no state named '" + d + "'");
    }

    if (j.contains("transitions")) {
        const Json& ts = j["transitions"];
        if (!ts.is_array()) return r.Fail("/transitions", "expected a list");
        for (size_t i = 0; i < ts.size(); ++i) {
            const std::string at = "/transitions/" + std::to_string(i);
            const Json& t = ts[i];
            if (!t.is_object()) return r.Fail(at, "expected an object");
            AnimatorTransition tr;
            std::string from, to;
            if (!r.String(t, "from", from, at, true) || !r.String(t, "to", to, at, true)) return false;
            tr.from = from == "Any State" ? AnimatorTransition::kAnyState : c.FindState(from);
            // The name is tested as well as the index, so that kAnyState is not mistaken for a
            // failed lookup whatever its value.
            if (from != "Any State" && tr.from < 0) return r.Fail(at + "/from", "no state named '" + from + "'");
            // "Any State" cannot be a target: no state may bear that name, so the lookup fails.
            tr.to = c.FindState(to);
            if (tr.to < 0) return r.Fail(at + "/to", "no state named '" + to + "'");
            // All of these are optional. The chain stops at the first value of a wrong type, which
            // leaves that value's message in `error`.
            if (!r.Bool(t, "hasExitTime", tr.hasExitTime, at) || !r.Number(t, "exitTime", tr.exitTime, at) ||
                !r.Number(t, "duration", tr.duration, at) || !r.Bool(t, "fixedDuration", tr.fixedDuration, at) ||
                !r.Number(t, "offset", tr.offset, at) ||
                !r.Bool(t, "canTransitionToSelf", tr.canTransitionToSelf, at))
                return false;
            if (t.contains("conditions")) {
                const Json& cs = t["conditions"];
                if (!cs.is_array()) return r.Fail(at + "/conditions", "expected a list");
                for (size_t k = 0; k < cs.size(); ++k) {
                    const std::string cat = at + "/conditions/" + std::to_string(k);
                    const Json& cj = cs[k];
                    if (!cj.is_object()) return r.Fail(cat, "expected an object");
                    AnimatorCondition cond;
                    std::string pname;
                    if (!r.String(cj, "parameter", pname, cat, true)) return false;
                    cond.parameter = c.FindParameter(pname);
                    if (cond.parameter < 0) return r.Fail(cat + "/parameter", "no parameter named '" + pname + "'");
                    int mode = cj.contains("mode") ? IndexOf(kModes, cj["mode"]) : -1;
                    if (mode < 0) return r.Fail(cat + "/mode", "expected If, IfNot, Greater, Less, Equals or NotEqual");
                    cond.mode = static_cast<AnimatorConditionMode>(mode);
                    if (!r.Number(cj, "threshold", cond.threshold, cat)) return false;
                    auto type = c.parameters[static_cast<size_t>(cond.parameter)].type;
                    bool flag = type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
                    // Matches each mode to the field Animator::ConditionsHold will read: If and
                    // IfNot need a Bool or Trigger, Greater and Less a Float or Int, Equals and
                    // NotEqual an Int. So "Greater" on a Bool is refused, and so is "Equals" on a
                    // Float.
                    bool fits = cond.mode == AnimatorConditionMode::If || cond.mode == AnimatorConditionMode::IfNot
                                    ? flag
                                : cond.mode == AnimatorConditionMode::Greater || cond.mode == AnimatorConditionMode::Less
                                    ? !flag
                                    : type == AnimatorParameterType::Int;
                    if (!fits) return r.Fail(cat + "/mode", "does not fit parameter '" + pname + "'");
                    tr.conditions.push_back(cond);
                }
            }
            // With neither, both tests in Animator::Advance would pass at once and the transition
            // would be taken the first time it was looked at.
            if (tr.conditions.empty() && !tr.hasExitTime)
                return r.Fail(at, "a transition needs a condition or an exit time");
            c.transitions.push_back(std::move(tr));
        }
    }
    return true;
}

}  // namespace

// Exact, case-sensitive search giving the index, or -1. Transitions and animators store such
// indices, so the order of `states` must not change once they are in use.
int AnimatorController::FindState(const std::string& n) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == n) return static_cast<int>(i);
    return -1;
}

// The same search over parameters; Animator uses the index for its own list of live values as
// well.
int AnimatorController::FindParameter(const std::string& n) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == n) return static_cast<int>(i);
    return -1;
}

// Returns null with `error` set when the text does not parse or a check fails. The controller's
// name is not set here.
std::shared_ptr<AnimatorController> AnimatorController::FromJson(const std::string& text, std::string& error) {
    Json j;
    if (!datafile::ParseObject(text, "an animator controller", j, error)) return nullptr;
    auto c = std::make_shared<AnimatorController>();
    if (!ReadController(j, *c, error)) return nullptr;
    return c;
}

std::shared_ptr<AnimatorController> AnimatorController::LoadFile(const std::string& fullPath, std::string& error) {
    std::string text;
    if (!datafile::ReadText(fullPath, text, error)) return nullptr;
    auto c = FromJson(text, error);
    if (c) {
        auto slash = fullPath.find_last_of('/');
        // The name is what follows the last slash, extension included: "ui/Door.json" gives
        // "Door.json". A path without a slash is used whole.
        c->name = slash == std::string::npos ? fullPath : fullPath.substr(slash + 1);
    }
    return c;
}

}  // namespace hw
