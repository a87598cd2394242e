// The console's commands on objects, fields and saved settings.

#include <climits>
#include <cstdlib>

#include "platform/console/Console.h"
#include "platform/console/ObjectQuery.h"
#include "platform/console/ValueCompare.h"
#include "platform/objects/World.h"
#include "platform/store/PlayerPrefs.h"

namespace hw {
namespace {

// A ConsoleResult starts out ok, so a failing command has to clear `ok` as well as give its text.
ConsoleResult Fail(std::string error) {
    ConsoleResult r;
    r.ok = false;
    r.error = std::move(error);
    return r;
}

// A saved key's value, as its kind was written; none when absent.
Value PrefValueOf(const std::string& key) {
    // The kind is found by reading twice with different defaults. This relies on a read of the
    // wrong kind giving back its default: a key saved as the float 2.5 answers the int reads with
    // 0 and 1, which differ, and so moves on to the float test. Absence must be ruled out first,
    // or a missing key would end up as an empty string.
    if (!PlayerPrefs::HasKey(key)) return Value();
    int a = PlayerPrefs::GetInt(key, 0);
    if (a == PlayerPrefs::GetInt(key, 1)) return Value(a);
    float f = PlayerPrefs::GetFloat(key, 0);
    if (f == PlayerPrefs::GetFloat(key, 1)) return Value(f);
    return Value(PlayerPrefs::GetString(key, ""));
}

}  // namespace

// Handles `tp`, and treats whatever else it is given as `lookat`. The arguments are indexed
// unchecked: three for `tp`, one for `lookat`.
ConsoleResult Console::Player(const ScenarioLine& line) {
    SceneObject* player = world_.FindWithTag("Player");
    if (line.command == "tp") {
        if (!player) return Fail("tp: no active object is tagged \"Player\"");
        // strtof gives 0 for text that is not a number.
        player->transform()->SetPosition({std::strtof(line.args[0].c_str(), nullptr),
                                          std::strtof(line.args[1].c_str(), nullptr),
                                          std::strtof(line.args[2].c_str(), nullptr)});
        return {};
    }
    std::string error;
    SceneObject* target = ObjectQuery(world_).FindObject(line.args[0], error);
    if (!target) return Fail("lookat: " + error);
    SceneObject* camera = world_.FindWithTag("MainCamera");
    // Either one is enough for `lookat`; the steps below skip whichever is null.
    if (!player && !camera) return Fail("lookat: no object is tagged \"Player\" or \"MainCamera\"");
    Vector3 point = target->transform()->position();
    if (player) {
        // The body only turns about the vertical; the camera takes the pitch.
        Vector3 flat = point - player->transform()->position();
        flat.y = 0;
        // With the player at the origin and the target at (3, 5, 4), `flat` is (3, 0, 4). A target
        // straight above or below leaves no heading, so the rotation stays as it was.
        if (flat.sqrMagnitude() > 1e-12f) player->transform()->SetRotation(Quaternion::LookRotation(flat));
    }
    // Runs after the player's turn, since a camera parented to the player is moved by it and must
    // aim from where it ends up.
    if (camera && (camera->transform()->position() - point).sqrMagnitude() > 1e-12f)
        camera->transform()->LookAt(point);
    return {};
}

// Arguments are the object, the component, then the field or method. `set` adds a value, `expect`
// an operator and a value.
ConsoleResult Console::Fields(const ScenarioLine& line) {
    const std::string& c = line.command;
    const auto& a = line.args;
    ObjectQuery query(world_);
    std::string error;
    SceneObject* object = query.FindObject(a[0], error);
    if (!object) return Fail(c + ": " + error);
    if (c == "call") {
        Value result;
        if (!query.Call(*object, a[1], a[2], a.size() > 3 ? a[3] : "", result, error))
            return Fail("call: " + error);
        if (!result.IsNone()) print_(query.Format(result, {}));
        return {};
    }
    if (c == "set") {
        if (!query.Set(*object, a[1], a[2], a[3], error)) return Fail("set: " + error);
        return {};
    }
    Value actual;
    TypeDesc desc;
    // `desc` comes back with the value and serves twice: to print it and to read the expected text
    // as the same type.
    if (!query.Get(*object, a[1], a[2], actual, desc, error)) return Fail(c + ": " + error);
    if (c == "get") {
        print_(query.Format(actual, desc));
        return {};
    }
    Value expected;
    if (!query.Parse(a[4], desc, expected, error)) return Fail("expect: " + error);
    bool holds = false;
    // A false return means the two could not be compared; the answer itself is in `holds`.
    if (!CompareValues(actual, a[3], expected, holds, error)) return Fail("expect: " + error);
    if (!holds)
        return Fail("expected " + a[0] + " " + a[1] + "." + a[2] + " " + a[3] + " " + a[4] +
                    ", but it is " + query.Format(actual, desc));
    return {};
}

ConsoleResult Console::Prefs(const ScenarioLine& line) {
    const auto& a = line.args;
    Value actual = PrefValueOf(a[0]);
    auto show = [&](const Value& v) {
        return v.IsNone() ? std::string("absent") : ObjectQuery(world_).Format(v, {});
    };
    if (line.command == "pref") {
        print_(show(actual));
        return {};
    }
    bool holds = false;
    std::string error;
    if (a[2] == "absent") {
        if (a[1] != "==" && a[1] != "!=") return Fail("expect-pref: absent takes == or !=");
        // For a missing key, == gives true == true and holds, while != gives true == false and
        // fails.
        holds = actual.IsNone() == (a[1] == "==");
    } else {
        Value expected;
        TypeDesc any{ValueKind::Any, {}, {}, {}};
        if (!ObjectQuery(world_).Parse(a[2], any, expected, error)) return Fail("expect-pref: " + error);
        // A missing key satisfies != alone. It is not taken as 0, so `< 5` fails on it.
        if (actual.IsNone()) holds = a[1] == "!=";
        else if (!CompareValues(actual, a[1], expected, holds, error)) return Fail("expect-pref: " + error);
    }
    if (!holds)
        return Fail("expected the saved key '" + a[0] + "' " + a[1] + " " + a[2] + ", but it is " +
                    show(actual));
    return {};
}

}  // namespace hw
