// The speech panel's timing (typing, staying, closing when the player walks off) and the
// seller's introduction, which is spoken once and then gives way to the shop for good.

#include <gtest/gtest.h>

#include <string>

#include "platform/Engine.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "tests/platform/TestWorld.h"

#include "game/core/SaveKeys.h"
#include "game/hud/SellerScript.h"
#include "game/hud/SpeechManager.h"
#include "game/player/HeroPlayerScript.h"
#include "game/world/CivilianController.h"

namespace {

class SpeechTest : public hwtest::WorldTest {
protected:
    SpeechManager* speech = nullptr;
    hw::SceneObject* panel = nullptr;
    hw::Text* speaker = nullptr;
    hw::Text* line = nullptr;
    hw::SceneObject* hero = nullptr;

    void SetUp() override {
        hw::SceneObject* canvas = world.CreateObject("Canvas");
        panel = world.CreateObject("Panel_Speech", canvas->transform());
        panel->SetActive(false);
        speaker = world.CreateObject("Speaker", panel->transform())->AddComponent<hw::Text>();
        line = world.CreateObject("Line", panel->transform())->AddComponent<hw::Text>();
        speech = canvas->AddComponent<SpeechManager>();
        speech->Panel_Speech = panel;
        speech->Text_Speaker = speaker;
        speech->Text_SpeechText = line;
        // Only the hero's place matters here; it never runs.
        hero = world.CreateObject("Hero");
        hero->SetActive(false);
        Hestrel::HeroPlayerScript::Instance = hero->AddComponent<Hestrel::HeroPlayerScript>();
        Frames(1);
    }
    void TearDown() override {
        hw::Time::SetTimeScale(1);
    }
};

TEST_F(SpeechTest, TypesTwoHundredthsOfASecondACharacter) {
    const std::string text(50, 'a');
    speech->Show_Speach(text, "Ann", nullptr);
    EXPECT_EQ(SpeechManager::instance.Get(), speech);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(speaker->text, "Ann");
    // Show_Speach only clears the line; the first character comes in a later frame.
    EXPECT_EQ(line->text, "");
    Seconds(0.5);
    // Half a second is time for 25 characters. Up to two may be missing, because waits end on
    // whole frames.
    EXPECT_GE(line->text.size(), 23u);
    EXPECT_LE(line->text.size(), 25u);
    // 1.05 s in all, just past the full second that 50 characters need.
    Seconds(0.55);
    EXPECT_EQ(line->text, text);
}

TEST_F(SpeechTest, PausedGameNeitherTypesNorCloses) {
    speech->Show_Speach("Hello there", "Ann", nullptr);
    hw::Time::SetTimeScale(0);
    // Far longer than the eight seconds a speech stays open, so a timer running on real time would
    // have closed the panel.
    Seconds(20);
    EXPECT_EQ(line->text, "");
    EXPECT_TRUE(panel->activeSelf());
}

TEST_F(SpeechTest, ANewLineRestartsTypingAndTheEightSeconds) {
    // 100 characters need 2 s, so after 1 s the first line is about half typed when the second
    // replaces it.
    speech->Show_Speach(std::string(100, 'a'), "Ann", nullptr);
    Seconds(1);
    ASSERT_GT(line->text.size(), 40u);
    speech->Show_Speach("Bob here", "Bob", nullptr);
    EXPECT_EQ(line->text, "");
    EXPECT_EQ(speaker->text, "Bob");
    // The new line needs only 0.16 s, while the rest of the old one would need about 1 s. If the
    // old typing were still running, its text would show by now.
    Seconds(3);
    EXPECT_EQ(line->text, "Bob here") << "the first line must have stopped typing";
    Seconds(4.8);  // 7.8 s after the second line, 8.8 s after the first
    EXPECT_TRUE(panel->activeSelf());
    // 8.2 s after the second line. The eight seconds run from the call to Show_Speach, not from
    // the end of typing.
    Seconds(0.4);
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(SpeechTest, ClosesOnlyBeyondSixUnitsFromTheSpeaker) {
    struct Case {
        float distance;
        bool closes;
    };
    // The limit is strict: at exactly 6 the panel stays open, and at 6.01 it closes.
    const Case cases[] = {{5, false}, {6, false}, {6.01f, true}, {20, true}};
    hw::SceneObject* speakerObject = world.CreateObject("Seller");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        // The hero returns to the speaker, who stands at the origin, before each case, so the
        // previous distance cannot close the new speech.
        hero->transform()->SetPosition({0, 0, 0});
        speech->Show_Speach("Hi", "Sam", speakerObject);
        Seconds(0.1);
        hero->transform()->SetPosition({c.distance, 0, 0});
        // Far less than eight seconds in all, so a closed panel here is due to the distance alone.
        Seconds(0.6);  // one distance check at least
        EXPECT_EQ(panel->activeSelf(), !c.closes);
    }
}

TEST_F(SpeechTest, ACivilianLeftBehindWalksOff) {
    hw::SceneObject* person = world.CreateObject("Civilian");
    person->AddComponent<Hestrel::CivilianController>();
    Frames(1);
    speech->Show_Speach("Nice day", "Tom", person);
    // Captured after the civilian's start-up, so the message found below comes from the walk-off.
    hw::LogCapture log;
    hero->transform()->SetPosition({10, 0, 0});
    Seconds(0.6);
    EXPECT_FALSE(panel->activeSelf());
    // With no town points the walk-off can only report that it found nowhere to go.
    EXPECT_TRUE(log.Contains("no CityPointsManager to pick a target"));
}

// However a townsperson's line ends with the player still beside them (its time up, someone
// else cutting in), they walk on rather than stand there until evening.
TEST_F(SpeechTest, ACivilianWalksOnWhenTheLineEndsWithThePlayerBeside) {
    hw::SceneObject* person = world.CreateObject("Civilian");
    person->AddComponent<Hestrel::CivilianController>();
    hw::SceneObject* other = world.CreateObject("Seller");
    Frames(1);
    for (bool cutIn : {false, true}) {
        SCOPED_TRACE(cutIn);
        speech->Show_Speach("Nice day", "Tom", person);
        hw::LogCapture log;
        if (cutIn)
            speech->Show_Speach("Hello!", "Mira", other);
        else
            Seconds(8.1);
        EXPECT_EQ(panel->activeSelf(), cutIn);
        // With no town points the walk-on can only report that it found nowhere to go.
        EXPECT_TRUE(log.Contains("no CityPointsManager to pick a target"));
        speech->Hide_Speach();
    }
}

// Adds a seller on top of the speech panel. Talk goes through the real panel, so what the seller
// says is read from the typed line.
class SellerTest : public SpeechTest {
protected:
    SellerScript* MakeSeller(std::vector<std::string> lines) {
        hw::SceneObject* object = world.CreateObject("Seller");
        // Turned a quarter away, so the turning test starts well off its goal.
        object->transform()->SetRotation(hw::Quaternion::Euler({0, 90, 0}));
        auto* seller = object->AddComponent<SellerScript>();
        seller->Name = "Mira";
        seller->MeetingConversations = std::move(lines);
        return seller;
    }
    // The line typed out for the talk, or "" when nothing was said.
    std::string Talk(SellerScript* seller) {
        // The marker tells a line the speech never touched from one it cleared and typed anew.
        line->text = "(none)";
        seller->Talk();
        // Half a second types over 20 characters, enough for the longest line here at 14.
        Seconds(0.5);
        return line->text == "(none)" ? "" : line->text;
    }
};

TEST_F(SellerTest, IntroductionOnceThenTheShopAlsoAfterARestart) {
    SellerScript* seller = MakeSeller({"Hi.", "I sell things.", "Come back."});
    EXPECT_EQ(Talk(seller), "Hi.");
    EXPECT_EQ(speaker->text, "Mira");
    EXPECT_EQ(Talk(seller), "I sell things.");
    // The meeting is saved only with the last line, so someone who leaves halfway has not yet met
    // the seller.
    EXPECT_EQ(hw::PlayerPrefs::GetInt(game::SaveKeys::MeetBeforeSeller), 0);
    EXPECT_EQ(Talk(seller), "Come back.");
    EXPECT_EQ(hw::PlayerPrefs::GetInt(game::SaveKeys::MeetBeforeSeller), 1);

    // No canvas in this world: the shop path says so, which shows it was taken.
    hw::LogCapture log;
    EXPECT_EQ(Talk(seller), "");
    EXPECT_TRUE(log.Contains("no GameCanvas to open the shop list"));

    // A fresh seller, as after a restart, starts at line 0 but the meeting is saved.
    world.Destroy(seller->gameObject());
    Frames(1);
    SellerScript* again = MakeSeller({"Hi.", "I sell things.", "Come back."});
    // Although the new seller has all three lines ahead, the saved flag sends the talk straight to
    // the shop.
    EXPECT_EQ(Talk(again), "");
}

TEST_F(SellerTest, OneLineIntroductionSpeaksThenOpensTheShop) {
    SellerScript* seller = MakeSeller({"Welcome."});
    EXPECT_EQ(Talk(seller), "Welcome.");
    // With a single line the first is also the last, so the meeting is saved on the first talk.
    EXPECT_EQ(hw::PlayerPrefs::GetInt(game::SaveKeys::MeetBeforeSeller), 1);
    EXPECT_EQ(Talk(seller), "");
}

TEST_F(SellerTest, EmptyIntroductionGoesStraightToTheShop) {
    SellerScript* seller = MakeSeller({});
    hw::LogCapture log;
    EXPECT_EQ(Talk(seller), "");
    EXPECT_TRUE(log.Contains("no introduction lines"));
    EXPECT_TRUE(log.Contains("no GameCanvas to open the shop list"));
}

TEST_F(SellerTest, TurnsInOneSecondToWhereThePlayerStood) {
    // With the meeting already saved the talk takes the shop path, which shows that the seller
    // turns on that path too.
    hw::PlayerPrefs::SetInt(game::SaveKeys::MeetBeforeSeller, 1);
    SellerScript* seller = MakeSeller({"Hi."});
    hero->transform()->SetPosition({0, 3, -4});
    seller->Talk();
    hero->transform()->SetPosition({10, 0, 0});  // later steps must not matter
    Seconds(0.5);
    // The goal includes the height difference, so the seller tilts up as well as turning round.
    const hw::Quaternion goal = hw::Quaternion::LookRotation({0, 3, -4});
    // Halfway through the turn the angle must still be large; a seller who snapped round at once
    // would fail here.
    EXPECT_GT(hw::Quaternion::Angle(seller->transform()->rotation(), goal), 10);
    Seconds(0.6);
    EXPECT_LT(hw::Quaternion::Angle(seller->transform()->rotation(), goal), 0.5f);
}

}  // namespace
