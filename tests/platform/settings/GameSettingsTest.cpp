/*
 * Checks that hw::SettingsFile turns a TOML file into a GameSettings and back, using a real file
 * in a directory of its own for each test. A test writes text or leaves the file absent, calls
 * Load, then looks at the filled struct and the list of problems. Load reports a bad value or an
 * unknown key in that list yet still returns true; false means the text did not parse. Format
 * gives the text of a settings object, so two objects are compared through it.
 */
#include "platform/settings/GameSettings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Gives a test a path whose directory does not exist until WriteFile or the code under test makes
// it.
class SettingsFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep runs in parallel from sharing a directory; remove_all
        // clears what an earlier process with the same id may have left.
        dir_ = std::filesystem::temp_directory_path() /
               ("hw-settings-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        path_ = (dir_ / "settings.toml").string();
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    void WriteFile(const std::string& text) {
        std::filesystem::create_directories(dir_);
        std::ofstream(path_) << text;
    }
    std::string ReadFile() const {
        std::ifstream in(path_);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::filesystem::path dir_;
    std::string path_;
};

TEST_F(SettingsFileTest, FirstRunWritesCommentedDefaultsThatReadBackUnchanged) {
    hw::GameSettings loaded;
    std::vector<std::string> problems;
    // Neither the file nor its directory exists yet: Load has to create both and still report
    // success with no problems.
    ASSERT_TRUE(hw::SettingsFile::Load(path_, loaded, &problems));
    EXPECT_TRUE(problems.empty());
    std::string text = ReadFile();
    EXPECT_NE(text.find("# "), std::string::npos);
    EXPECT_NE(text.find("app_id = \"hw-test-app\""), std::string::npos);
    EXPECT_NE(text.find("privacy_policy = \"\""), std::string::npos);

    hw::GameSettings again;
    ASSERT_TRUE(hw::SettingsFile::Load(path_, again, &problems));
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(hw::SettingsFile::Format(again), text);
    EXPECT_EQ(again.ads.interstitial, hw::AdTestUnits::kInterstitial);
    EXPECT_EQ(again.bindings.at("interact"), "E");
}

TEST_F(SettingsFileTest, EditedValuesAreReadAndKeptOnWrite) {
    WriteFile(R"(
[display]
width = 1920
fullscreen = true
[mouse]
scale = 0.5
invert_y = true
[bindings]
interact = "F"
[ads]
enabled = false
keyword = "say \"hi\"\\ now"
[ads.service]
fill_rate = 0
[links]
privacy_policy = "https://example.org/privacy"
[links.menu]
rate_us = "https://example.org/rate"
)");
    hw::GameSettings s;
    std::vector<std::string> problems;
    ASSERT_TRUE(hw::SettingsFile::Load(path_, s, &problems));
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(problems.empty()) << problems.front();
    EXPECT_EQ(s.display.width, 1920);
    EXPECT_EQ(s.display.height, 720);  // absent: its default
    EXPECT_TRUE(s.display.fullscreen);
    EXPECT_EQ(s.mouse.scale, 0.5f);
    EXPECT_TRUE(s.mouse.invertY);
    EXPECT_EQ(s.bindings.at("interact"), "F");
    // The file's [bindings] names only interact, so the defaults are merged key by key rather than
    // replaced as a table.
    EXPECT_EQ(s.bindings.at("grab"), "G");
    EXPECT_EQ(s.ads.keyword, "say \"hi\"\\ now");
    EXPECT_EQ(s.ads.fillRate, 0.0);
    EXPECT_FALSE(s.ads.enabled);
    EXPECT_EQ(s.links.menu.at("rate_us"), "https://example.org/rate");

    // Quotes and backslashes survive a write and a read.
    ASSERT_TRUE(hw::SettingsFile::Write(path_, s));
    hw::GameSettings back;
    ASSERT_TRUE(hw::SettingsFile::Load(path_, back, &problems));
    EXPECT_EQ(hw::SettingsFile::Format(back), hw::SettingsFile::Format(s));
}

TEST_F(SettingsFileTest, EachBadValueIsReportedOnceAndTakesItsDefault) {
    struct Case {
        const char* text;
        const char* key;
    };
    // Each text has one fault, of type, range or form. 99999999999 is beyond a 32-bit int, and nan
    // compares false with both ends of a range, so a check for too low or too high alone would
    // miss it.
    const Case cases[] = {
        {"[display]\nwidth = 10", "display.width"},
        {"[display]\nwidth = \"wide\"", "display.width"},
        {"[display]\nheight = 99999999999", "display.height"},
        {"[display]\nquality = 9", "display.quality"},
        {"[display]\nfullscreen = 1", "display.fullscreen"},
        {"[audio]\nvolume = 1.5", "audio.volume"},
        {"[mouse]\nscale = 0", "mouse.scale"},
        {"[mouse]\nscale = nan", "mouse.scale"},
        {"[mouse]\ninvert_y = \"yes\"", "mouse.invert_y"},
        {"[bindings]\ninteract = \"Elephant\"", "bindings.interact"},
        {"[ads.service]\nfill_rate = -0.1", "ads.service.fill_rate"},
        {"[ads.service]\nauto_close = 0", "ads.service.auto_close"},
        {"[links]\nprivacy_policy = \"file:///etc/passwd\"", "links.privacy_policy"},
        {"[links.menu]\nrate_us = \"javascript:alert(1)\"", "links.menu.rate_us"},
        {"[analytics]\nfile = \"../../evil.jsonl\"", "analytics.file"},
        {"[ads]\nbanner = 7", "ads.banner"},
        {"[ads]\nenabled = \"no\"", "ads.enabled"},
    };
    const hw::GameSettings defaults;
    for (const Case& c : cases) {
        WriteFile(c.text);
        hw::GameSettings s;
        std::vector<std::string> problems;
        EXPECT_TRUE(hw::SettingsFile::Load(path_, s, &problems)) << c.text;
        ASSERT_EQ(problems.size(), 1u) << c.text;
        EXPECT_NE(problems[0].find(c.key), std::string::npos) << problems[0];
        EXPECT_EQ(hw::SettingsFile::Format(s), hw::SettingsFile::Format(defaults)) << c.text;
    }
}

// A key the game does not read (a typo, most often) is reported in one line with
// its section and the nearest key the game knows; everything else still reads.
TEST_F(SettingsFileTest, EachUnknownKeyIsReportedWithItsSectionAndTheNearestKnownOne) {
    WriteFile("volum = 0.5\n"
              "[display]\nwidht = 800\nheight = 600\n"
              "[audio]\nvolum = 0.25\n"
              "[bindings]\nintract = \"F\"\ngrab = \"H\"\n"
              "[nope]\nx = 1\n"
              "[links.menu]\nAnything = \"https://example.org\"\n");
    hw::GameSettings s;
    std::vector<std::string> problems;
    ASSERT_TRUE(hw::SettingsFile::Load(path_, s, &problems));
    // Problems come in name order, not file order: audio, bindings, display, nope, then the
    // top-level volum, though that was written first. [nope] gets one line for the section and
    // none for its key x. A name outside any section is matched against full names, hence
    // audio.volume.
    const std::vector<std::string> expected = {
        "settings: unknown key 'volum' in [audio]; the nearest known one is 'volume'",
        "settings: unknown key 'intract' in [bindings]; the nearest known one is 'interact'",
        "settings: unknown key 'widht' in [display]; the nearest known one is 'width'",
        "settings: unknown section [nope]; the nearest known one is [font]",
        "settings: unknown key 'volum' outside any section; the nearest known one is 'audio.volume'",
    };
    EXPECT_EQ(problems, expected);
    EXPECT_EQ(s.display.height, 600);
    EXPECT_EQ(s.display.width, hw::GameSettings{}.display.width);
    EXPECT_EQ(s.bindings.at("grab"), "H");
    EXPECT_FALSE(s.bindings.count("intract"));
    // Menu names are free, so Anything is kept, whereas an unknown binding is left out of the map.
    EXPECT_EQ(s.links.menu.at("Anything"), "https://example.org");
}

TEST_F(SettingsFileTest, AFileThatIsNotTomlIsReportedAndLeftAlone) {
    const std::string garbage = "[display\nwidth = = 3\n\x01\x02";
    WriteFile(garbage);
    hw::GameSettings s;
    // A value that is neither in the file nor the default shows that a failed Load resets the
    // struct: 5 becomes 1280.
    s.display.width = 5;
    std::vector<std::string> problems;
    EXPECT_FALSE(hw::SettingsFile::Load(path_, s, &problems));
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find(path_ + ":"), std::string::npos);
    EXPECT_EQ(s.display.width, 1280);
    EXPECT_EQ(ReadFile(), garbage);  // the player's file is never overwritten
}

}  // namespace
