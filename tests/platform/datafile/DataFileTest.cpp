/*
 * Runs several asset loaders over the same faulty files and checks that each one reports a fault
 * in the same words. The test pairs every reader with every case, writing the file afresh each
 * time.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimatorController.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "tests/helpers/TempDir.h"

namespace {

// Every asset read from a data file words its faults the same way, whichever reader it is.
TEST(DataFileTest, AssetReadersShareOneWordingWithLineAndColumn) {
    // Wraps each loader in one common signature, so the loop needs to know only whether loading
    // worked and what the error says.
    struct Reader {
        const char* kind;
        std::function<bool(const std::string& fullPath, std::string& error)> load;
    } readers[] = {
        {"a material", [](const std::string& p,
                          std::string& e) { return hw::Material::LoadFile(p, e) != nullptr; }},
        {"an animation clip",
         [](const std::string& p, std::string& e) {
             return hw::AnimationClip::LoadFile(p, e) != nullptr;
         }},
        {"an animator controller",
         [](const std::string& p, std::string& e) {
             return hw::AnimatorController::LoadFile(p, e) != nullptr;
         }},
    };
    struct Case {
        const char* text;  // null: no file at all
        // A leading space marks text that follows the reader's kind: " holds an object, got a
        // list" becomes "a material holds an object, got a list". Other texts are used as they
        // stand.
        std::string expected;
    } cases[] = {
        {nullptr, "cannot open the file"},
        {R"({"name": "a", "x" 1})", "parse error at line 1, column 19"},
        {"[1, 2]", " holds an object, got a list"},
        {"// comments are allowed\n\"text\"", " holds an object, got a string"},
    };
    hw::testing::TempDir dir;
    for (const Reader& r : readers) {
        for (const Case& c : cases) {
            const std::string path = dir.File("asset.json");
            // The same path serves every case, so the file from the case before must go first, or
            // the null case would find it and load it.
            std::filesystem::remove(path);
            if (c.text) hw::testing::WriteFile(path, c.text);
            std::string error;
            EXPECT_FALSE(r.load(path, error)) << r.kind;
            const std::string expected =
                c.expected.front() == ' ' ? r.kind + c.expected : c.expected;
            // Only part of the message has to match. In the broken object, column 19 is the 1 that
            // stands where a colon is due.
            EXPECT_NE(error.find(expected), std::string::npos)
                << r.kind << ": '" << error << "' lacks '" << expected << "'";
        }
    }
    std::string error;
    EXPECT_FALSE(hw::Mesh::LoadFile(dir.File("missing.obj"), error));
    EXPECT_EQ(error, "cannot open the file") << "meshes are read as text by the same reader";
}

}  // namespace
