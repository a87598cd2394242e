// Broken files against the message each must give; a broken file builds nothing.

#include <gtest/gtest.h>

#include <map>

#include "tests/platform/loader/LoaderFixture.h"

namespace lt {
namespace {

// A scene with a manager and a door whose required lamp is set, so each case
// adds exactly one fault.
std::string Scene(const std::string& doorExtra, const std::string& moreObjects = "") {
    // The objects stand at fixed places, Manager 0, Lamp 1 and Door 2, and the expected pointers
    // count on it. The door's extra text lands inside its component after "lamp", so it must begin
    // with a comma: `, "sped": 2` puts the fault at /objects/2/components/0/sped. Further objects
    // also begin with a comma, and the first of them is /objects/3. Extra text may give "lamp"
    // again; the cases that do so, with null or "Manager", rely on the later key winning.
    return R"({
  // comments are allowed
  "objects": [
    {"name": "Manager", "components": [{"type": "LtManager"}]},
    {"name": "Lamp", "id": "lamp", "components": [{"type": "LtLamp"}]},
    {"name": "Door", "components": [{"type": "LtDoor", "lamp": "lamp")" +
           doorExtra + R"(}]})" + moreObjects + R"(
  ]
})";
}

// One row of the table, filled by position, so the order of the members matters. The files map
// holds asset paths and their text, for cases whose fault lies in a template or data file that the
// scene names.
struct BrokenCase {
    const char* what;
    std::string scene;
    std::map<std::string, std::string> files;
    std::vector<std::string> messages;  // each must appear, as "file:pointer: text" fragments
};

// Takes the world and the temporary folder from LoaderTest, and the table row from the parameter
// interface.
class SceneLoaderErrors : public LoaderTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(SceneLoaderErrors, GivesItsMessageAndBuildsNothing) {
    const BrokenCase& c = GetParam();
    Write("scenes/s.json", c.scene);
    // These must be on disk before the load, because templates and data files are read while the
    // scene is being checked.
    for (auto& [path, text] : c.files) Write(path, text);
    hw::LoadReport report;
    hw::LogCapture log;
    auto plan = Load("scenes/s.json", report);
    // Does not stop the test, so if a plan does come back the checks below still run and print the
    // report.
    EXPECT_FALSE(plan);
    for (const std::string& m : c.messages) EXPECT_TRUE(report.Contains(m)) << m << "\n" << report.Text();
    // Together with the loop above this makes the list complete: each fragment has to be found,
    // and nothing more may be reported. One fault that sets off a second, follow-on message fails
    // here, even though the expected text is present.
    EXPECT_EQ(report.messages().size(), c.messages.size()) << report.Text();
    // The count covers the whole world, so a scene built halfway before its fault was noticed
    // would show up.
    EXPECT_EQ(ObjectCount(), 0u);
}

// Meant to be stored as t/self.json, the very file its child names, which makes the shortest
// possible cycle.
const char* kSelf = R"({"name": "Self", "children": [{"template": "t/self.json"}]})";

// Expected texts are fragments, so many leave out the file name and start at the pointer. Where a
// pointer leads depends on what is there to point at: an unset lamp is reported on the component,
// a null one on its own field. A fault in a template used as an object is reported under the
// template's file, while one reached through a field such as "spawn" is reported at that field,
// with the inner message appended. In the last row four faults, three in one door and one in a
// further object, must give four messages.
INSTANTIATE_TEST_SUITE_P(
    Table, SceneLoaderErrors,
    ::testing::Values(
        BrokenCase{"malformed", R"({"objects": [ {"name": "A",, } ]})", {},
                   {"scenes/s.json:/: not valid JSON"}},
        BrokenCase{"not an object", "[1, 2]", {}, {"scenes/s.json:/: a scene file holds an object"}},
        BrokenCase{"unknown type", Scene("", R"(, {"components": [{"type": "Nope"}]})"), {},
                   {"scenes/s.json:/objects/3/components/0/type: unknown component type 'Nope'"}},
        BrokenCase{"unknown field", Scene(R"(, "sped": 2)"), {},
                   {"/objects/2/components/0/sped: unknown field 'sped' of LtDoor"}},
        BrokenCase{"wrong kind", Scene(R"(, "speed": "fast")"), {},
                   {"/objects/2/components/0/speed: expected a float, got a string"}},
        BrokenCase{"fraction for an int", Scene(R"(, "code": 2.5)"), {},
                   {"/objects/2/components/0/code: expected a whole number, got 2.5"}},
        BrokenCase{"short vector", Scene(R"(, "axis": [1, 2])"), {},
                   {"/objects/2/components/0/axis: expected a Vector3, got a list"}},
        BrokenCase{"bad enum", Scene(R"(, "mode": "Ajar")"), {},
                   {"/objects/2/components/0/mode: 'Ajar' is not a LtMode"}},
        BrokenCase{"dangling reference", Scene(R"(, "key": "Nowhere/Key")"), {},
                   {"/objects/2/components/0/key: dangling reference: no object with the id or path "
                    "'Nowhere/Key'"}},
        BrokenCase{"dangling in a list", Scene(R"(, "extras": ["Lamp", "Ghost"])"), {},
                   {"/objects/2/components/0/extras/1: dangling reference"}},
        BrokenCase{"reference without the component", Scene(R"(, "lamp": "Manager")"), {},
                   {"/objects/2/components/0/lamp: 'Manager' (from 'Manager') has no LtLamp component"}},
        BrokenCase{"ambiguous path", Scene(R"(, "key": "Twin")", R"(, {"name": "Twin"}, {"name": "Twin"})"),
                   {}, {"/objects/2/components/0/key: the path 'Twin' matches more than one object"}},
        BrokenCase{"required reference unset",
                   R"({"objects": [{"name": "M", "components": [{"type": "LtManager"}]},
                                  {"name": "Door", "components": [{"type": "LtDoor"}]}]})",
                   {}, {"/objects/1/components/0: required reference LtDoor.lamp on 'Door' is not set"}},
        BrokenCase{"required reference null", Scene(R"(, "lamp": null)"), {},
                   {"/objects/2/components/0/lamp: required reference LtDoor.lamp on 'Door' is not set"}},
        BrokenCase{"missing manager",
                   R"({"objects": [{"name": "L", "components": [{"type": "LtLamp"}]},
                      {"name": "Door", "components": [{"type": "LtDoor", "lamp": "L"}]}]})",
                   {}, {"/objects/1/components/0: LtDoor needs a LtManager in the scene"}},
        BrokenCase{"event names a missing method",
                   Scene(R"(, "onOpen": [{"target": "Lamp", "component": "LtLamp", "method": "Fade"}])"),
                   {}, {"/objects/2/components/0/onOpen/0/method: LtLamp has no method 'Fade'"}},
        BrokenCase{"missing asset", Scene(R"(, "record": "data/none.json")"), {},
                   {"/objects/2/components/0/record: no LtRecord asset at 'data/none.json'"}},
        BrokenCase{"a field names a broken template", Scene(R"(, "spawn": "t/bad.json")"),
                   {{"t/bad.json", R"({"name": "Bad", "components": [{"type": "LtLamp", "tint": 5}]})"}},
                   {"/objects/2/components/0/spawn: Template 't/bad.json' does not load: t/bad.json:"
                    "/components/0/tint: expected a colour"}},
        BrokenCase{"a field names a data file in a cycle", Scene(R"(, "record": "data/a.json")"),
                   {{"data/a.json", R"({"Next": "data/b.json"})"}, {"data/b.json", R"({"Next": "data/a.json"})"}},
                   {"/objects/2/components/0/record: LtRecord 'data/a.json' does not load: /Next: "
                    "LtRecord 'data/b.json' does not load: /Next: LtRecord 'data/a.json' does not load: "
                    "reference cycle"}},
        BrokenCase{"asset outside the root", Scene(R"(, "record": "../x.json")"), {},
                   {"/objects/2/components/0/record: asset path '../x.json' may not leave"}},
        BrokenCase{"unknown layer", Scene("", R"(, {"name": "H", "layer": "Hologram"})"), {},
                   {"/objects/3/layer: unknown layer 'Hologram'"}},
        BrokenCase{"duplicate id", Scene("", R"(, {"name": "B", "id": "lamp"})"), {},
                   {"/objects/3/id: the id 'lamp' is used twice"}},
        BrokenCase{"unknown object key", Scene("", R"(, {"nmae": "B"})"), {},
                   {"/objects/3/nmae: unknown key 'nmae'"}},
        BrokenCase{"missing template", Scene("", R"(, {"template": "t/none.json"})"), {},
                   {"/objects/3/template: cannot read template 't/none.json'"}},
        BrokenCase{"template includes itself", Scene("", R"(, {"template": "t/self.json"})"),
                   {{"t/self.json", kSelf}},
                   {"t/self.json:/children/0/template: template 't/self.json' includes itself"}},
        BrokenCase{"template cycle", Scene("", R"(, {"template": "t/a.json"})"),
                   {{"t/a.json", R"({"name": "A", "children": [{"template": "t/b.json"}]})"},
                    {"t/b.json", R"({"name": "B", "children": [{"template": "t/a.json"}]})"}},
                   {"t/b.json:/children/0/template: template 't/a.json' includes itself "
                    "(scenes/s.json -> t/a.json -> t/b.json -> t/a.json)"}},
        BrokenCase{"broken template", Scene("", R"(, {"template": "t/bad.json"})"),
                   {{"t/bad.json", R"({"name": "Bad", "components": [{"type": "LtLamp", "intensity": true}]})"}},
                   {"t/bad.json:/components/0/intensity: expected a float, got true/false"}},
        BrokenCase{"override of a missing child", Scene("", R"(, {"template": "t/lamp.json",
                       "overrides": {"Bulb": {"active": false}}})"),
                   {{"t/lamp.json", R"({"name": "Lamp", "components": [{"type": "LtLamp"}]})"}},
                   {"/objects/3/overrides/Bulb: no object 'Bulb' in the template to override"}},
        BrokenCase{"every fault is reported",
                   Scene(R"(, "speed": "x", "code": "y", "mode": 7)", R"(, {"components": [{"type": "Q"}]})"),
                   {},
                   {"/speed: expected a float", "/code: expected an int", "/mode: expected a LtMode",
                    "/objects/3/components/0/type: unknown component type 'Q'"}}),
    [](const ::testing::TestParamInfo<BrokenCase>& param) {
        // GoogleTest accepts only letters, digits and underscores in these names and needs them to
        // be unique, so the descriptions must still differ after the replacement. "fraction for an
        // int" becomes "fraction_for_an_int".
        std::string name;
        // The cast in this loop is needed because std::isalnum is undefined for negative values,
        // which a plain char can hold.
        for (const char* p = param.param.what; *p; ++p)
            name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return name;
    });

}  // namespace
}  // namespace lt
