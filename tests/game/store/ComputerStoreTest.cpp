// The computer store built in code: catalogue tabs, quantity limits, the cart and its
// total, buying against the wallet, delivery at the delivery points.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/Engine.h"
#include "platform/app/PlatformTypes.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioLog.h"
#include "platform/audio/AudioSource.h"
#include "platform/loader/Template.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "tests/platform/TestWorld.h"

#include "game/GameTypes.h"
#include "game/hud/Message.h"
#include "game/store/AudioControls.h"
#include "game/store/CartItemInformation.h"
#include "game/store/ComputerScreen.h"
#include "game/store/GameManager.h"
#include "game/store/ItemButton.h"
#include "tests/game/RegisterOnce.h"

namespace {

// Builds a whole computer store in code and follows purchases from catalogue row to cart, wallet
// and delivery point. Build wires audio, manager, row templates and screen together and has to run
// before the row and message helpers; the tests then press the rows' and the screen's methods
// directly. Cash lives in PlayerPrefs under "Cash", sounds are read back from the static AudioLog,
// and deliveries are counted as children of the delivery points. The items share one crate
// template, loaded from a file written on the spot, which is closed before it is read so that its
// text is complete.
std::shared_ptr<hw::Template> CrateTemplate() {
    // One folder per test process: ctest runs these tests side by side.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("store-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::filesystem::path file = dir / "Crate.json";
    FILE* f = std::fopen(file.string().c_str(), "w");
    std::fputs(R"({"name": "Crate"})", f);
    std::fclose(f);
    std::string error;
    auto tpl = hw::Template::LoadFile(file.string(), "Crate.json", error);
    EXPECT_TRUE(tpl) << error;
    return tpl;
}

class ComputerStoreTest : public hwtest::WorldTest {
protected:
    ComputerScreen* screen = nullptr;
    GameManager* manager = nullptr;
    // Filled by Build, as are the tabs; nothing may read them before it has run.
    hw::SceneObject *content, *cart, *clearBtn, *cartMessage;
    hw::SceneObject* tabs[3];
    // The same transforms the manager delivers to, kept for counting. Build appends and does not
    // clear, so a test that builds twice has to empty the list itself.
    std::vector<hw::Transform*> points;

    // The log is static and would carry sounds over from an earlier test in the same process.
    void SetUp() override {
        hwtest::RegisterAllTypesOnce();
        hw::AudioLog::Clear();
    }

    hw::SceneObject* Make(const std::string& name, hw::SceneObject* parent = nullptr, bool active = true) {
        hw::SceneObject* o = world.CreateObject(name, parent ? parent->transform() : nullptr);
        o->SetActive(active);
        return o;
    }
    hw::Text* TextUnder(const std::string& name, hw::SceneObject* parent) {
        return Make(name, parent)->AddComponent<hw::Text>();
    }
    // The clip's name is also the name under which the tests count it in AudioLog. playOnAwake is
    // off so that building the store does not start the sound.
    hw::Ref<hw::AudioSource> Sound(hw::SceneObject* at, const std::string& clip) {
        auto* s = Make(clip, at)->AddComponent<hw::AudioSource>();
        s->playOnAwake = false;
        s->SetClip(hw::AssetRef<hw::AudioClip>(
            clip, hw::AudioClip::Create(clip, 1, 8000, std::vector<float>(800, 0.1f))));
        return s;
    }

    // Everything is made between BeginConstruction and EndConstruction, because the screen opens
    // its first catalogue page from the templates, items and tabs set here. After the closing
    // frame the furniture rows exist and the tests can press them.
    void Build(int deliveryPoints) {
        hw::AssetRef<hw::Template> crate("store-test/Crate", CrateTemplate());
        world.BeginConstruction();
        hw::SceneObject* ui = Make("Computer");

        hw::SceneObject* audioObject = Make("StoreSounds");
        auto* audio = audioObject->AddComponent<AudioControls>();
        audio->_BtnClick = Sound(audioObject, "click");
        audio->_WrongInput = Sound(audioObject, "wrong");
        audio->_PurchaseSound = Sound(audioObject, "purchase");

        manager = Make("GameManager")->AddComponent<GameManager>();
        for (hw::SceneObject** holder : {&cartMessage}) {
            *holder = Make("CartMessage", ui, false);
            (*holder)->AddComponent<Message>()->Info = TextUnder("Info", *holder);
        }
        // Both holders are the same inactive object. It serves as a pattern for the messages
        // shown, which is why Messages skips it.
        manager->InformationTextHolder = cartMessage;
        manager->InformationTextHolder_Cart = cartMessage;
        for (int i = 0; i < deliveryPoints; ++i) {
            hw::SceneObject* p = Make("Point" + std::to_string(i));
            p->transform()->SetPosition({static_cast<float>(i) * 2, 0, 5});
            points.push_back(p->transform());
            manager->SpawnPositions.emplace_back(p->transform());
        }

        content = Make("Content", ui);
        cart = Make("Cart", ui);
        clearBtn = Make("ClearBasket", ui, false);
        // Row and cart row are inactive patterns: the catalogue and the cart are filled with
        // copies, and a fresh copy starts with quantity 0 and its add button hidden.
        hw::SceneObject* row = Make("RowTemplate", ui, false);
        auto* button = row->AddComponent<ItemButton>();
        button->BItemName = TextUnder("Name", row);
        button->BItemUnitPrice = TextUnder("Unit", row);
        button->BItemQuantity = TextUnder("Qty", row);
        button->BItemQuantity->text = "0";
        button->AddToCartBtn = Make("Add", row, false);
        hw::SceneObject* cartRow = Make("CartRowTemplate", ui, false);
        auto* info = cartRow->AddComponent<CartItemInformation>();
        info->MItemName = TextUnder("Name", cartRow);
        info->MItemQuan = TextUnder("Qty", cartRow);
        info->MItemPrice = TextUnder("Price", cartRow);

        screen = Make("Screen", ui)->AddComponent<ComputerScreen>();
        screen->ContentScrollView = content;
        screen->CartScrollView = cart;
        screen->ClearBasketBtn = clearBtn;
        screen->ButtonHolder = button;
        screen->CartItemHolder = info;
        screen->TotalBill = TextUnder("Total", ui);
        // The order matters: tabs[0], tabs[1] and tabs[2] are the indexes that Marked is asked
        // for.
        const char* names[] = {"Furniture", "Walls", "Floors"};
        for (int i = 0; i < 3; ++i) {
            tabs[i] = Make(names[i], ui);
            // Has to be the tab's first child, since Marked looks at child 0.
            Make("Marker", tabs[i], false);
            screen->Button_Items.emplace_back(tabs[i]);
        }
        // The three flags stand for walls, floors and furniture, in that order. Chair is on the
        // furniture tab only, Blue Paint on the walls tab only, and Tiles on all three.
        ItemButtonsCreator chair{"Chair", 40, crate, {}, false, false, true};
        ItemButtonsCreator paint{"Blue Paint", 15, crate, {}, true, false, false};
        ItemButtonsCreator both{"Tiles", 25, crate, {}, true, true, true};
        screen->Items = {chair, paint, both};
        world.EndConstruction();
        Frames(1);
    }

    // at() throws on a missing row, so a catalogue that was not built fails the test instead of
    // reading past the end.
    ItemButton* Row(size_t i) { return screen->ButtonsCreated.at(i).Get(); }
    // Names come in the order of ButtonsCreated, so comparisons check order as well as content.
    std::vector<std::string> RowNames() {
        std::vector<std::string> out;
        for (auto& r : screen->ButtonsCreated) out.push_back(r->BItemName->text);
        return out;
    }
    // A selected tab shows its marker and carries a '+' in its name. Both are needed here, so a
    // half-marked tab counts as not marked.
    bool Marked(int tab) {
        return tabs[tab]->transform()->GetChild(0)->gameObject()->activeSelf() &&
               tabs[tab]->name().find('+') != std::string::npos;
    }
    std::vector<std::string> Messages() {
        std::vector<std::string> out;
        for (Message* m : world.FindObjectsOfType<Message>())
            if (m->gameObject() != cartMessage) out.push_back(m->Info->text);
        return out;
    }
    // Counts the children of the points, which are made without any, so each child is a delivery.
    int Crates() {
        int n = 0;
        for (hw::Transform* p : points) n += p->childCount();
        return n;
    }
    // Quantity 1 on the first row, then `times` adds.
    void AddChair(int times) {
        // Pressed once only, because a second plus would be refused at 1. Adding leaves the
        // quantity alone, so one plus is enough for several adds, each with a cart row of its own.
        Row(0)->PlusItemQuantity();
        for (int i = 0; i < times; ++i) Row(0)->AddToCart();
    }
};

TEST_F(ComputerStoreTest, FurnitureOpensFirstAndTabsFilterByFlag) {
    Build(3);
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"Chair", "Tiles"}));
    EXPECT_TRUE(Marked(0));
    EXPECT_EQ(Row(0)->BItemUnitPrice->text, "40");
    EXPECT_EQ(Row(0)->Price, 40);
    EXPECT_EQ(Row(0)->gameObject()->transform()->parent(), content->transform());

    // Comparing the pointer shows that the row is the same object; a rebuilt page would have equal
    // names but new rows.
    ItemButton* first = Row(0);
    screen->InitilizeFurniture();  // already shown: nothing is rebuilt
    EXPECT_EQ(Row(0), first);
    EXPECT_EQ(screen->ButtonsCreated.size(), 2u);

    screen->InitilizeWallPaint();
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"Blue Paint", "Tiles"}));
    EXPECT_TRUE(Marked(1));
    EXPECT_FALSE(Marked(0));
    EXPECT_EQ(tabs[0]->name(), "Furniture");
    screen->InitilizeGround();
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"Tiles"}));
    // Replaced rows leave the hierarchy only once a frame has run, so the children are counted
    // after it.
    Frames(1);
    EXPECT_EQ(content->transform()->childCount(), 1);
}

TEST_F(ComputerStoreTest, QuantityStaysZeroOrOneWithTheRefusalPastTheEnds) {
    Build(3);
    ItemButton* row = Row(0);
    struct Step {
        void (ItemButton::*press)();
        int quantity;
        bool addShown;
        const char* sound;
    } steps[] = {{&ItemButton::MinusItemQuantity, 0, false, "wrong"},
                 {&ItemButton::PlusItemQuantity, 1, true, "click"},
                 {&ItemButton::PlusItemQuantity, 1, true, "wrong"},
                 {&ItemButton::MinusItemQuantity, 0, false, "click"}};
    for (const Step& s : steps) {
        // Cleared for each step, so that a count of 1 belongs to this press alone.
        hw::AudioLog::Clear();
        (row->*s.press)();
        Frames(1);
        EXPECT_EQ(row->Quantity, s.quantity);
        EXPECT_EQ(row->BItemQuantity->text, std::to_string(s.quantity));
        EXPECT_EQ(row->AddToCartBtn->activeSelf(), s.addShown);
        EXPECT_EQ(hw::AudioLog::Count(s.sound), 1) << s.sound;
    }
}

TEST_F(ComputerStoreTest, ThreeAddsGiveThreeRowsThreePricesAndThreeDeliveries) {
    Build(3);
    // Exactly three chairs at 40, the smallest sum that buys them all.
    hw::PlayerPrefs::SetInt("Cash", 120);
    AddChair(3);
    ASSERT_EQ(screen->ItemsToBuy.size(), 3u);
    EXPECT_EQ(screen->ItemsToBuy[2]->MItemName->text, "Chair");
    EXPECT_EQ(screen->ItemsToBuy[2]->MItemQuan->text, "X1");
    EXPECT_EQ(screen->ItemsToBuy[2]->MItemPrice->text, "40");
    EXPECT_EQ(screen->totalbill, 120);
    EXPECT_EQ(screen->TotalBill->text, "$120");
    EXPECT_TRUE(clearBtn->activeSelf());

    screen->BuyItems();  // a total equal to the cash goes through
    Frames(1);
    EXPECT_EQ(hw::PlayerPrefs::GetInt("Cash"), 0);
    for (hw::Transform* p : points) {
        // Three rows over three points give one crate each; a delivery that stuck to the first
        // point would give 3, 0, 0.
        ASSERT_EQ(p->childCount(), 1);
        EXPECT_EQ(p->GetChild(0)->position(), p->position());
        EXPECT_TRUE(p->GetChild(0)->gameObject()->activeSelf());
    }
    EXPECT_TRUE(screen->ItemsToBuy.empty());
    EXPECT_EQ(cart->transform()->childCount(), 0);
    // An emptied cart shows "0$", while a running total is written "$120"; the comparison is
    // exact.
    EXPECT_EQ(screen->TotalBill->text, "0$");
    EXPECT_FALSE(clearBtn->activeSelf());
    EXPECT_EQ(Row(0)->Quantity, 0);  // the catalogue is rebuilt from the template
    EXPECT_TRUE(Marked(0));
    EXPECT_TRUE(manager->IsPanelActive == false);
    EXPECT_EQ(Messages(), (std::vector<std::string>{"ItemsPurchased!"}));
}

TEST_F(ComputerStoreTest, TooLittleCashChangesNothing) {
    Build(3);
    // Two chairs cost 80, so 79 is one short. Together with the equal sum in the test above this
    // pins the limit.
    hw::PlayerPrefs::SetInt("Cash", 79);
    AddChair(2);
    // Drops the sounds of building the cart, so that "wrong" is counted for the purchase alone.
    hw::AudioLog::Clear();
    screen->BuyItems();
    Frames(1);
    EXPECT_EQ(Messages(), (std::vector<std::string>{"Not Enough Cash!"}));
    EXPECT_EQ(hw::AudioLog::Count("wrong"), 1);
    EXPECT_EQ(hw::PlayerPrefs::GetInt("Cash"), 79);
    EXPECT_EQ(screen->ItemsToBuy.size(), 2u);
    EXPECT_EQ(screen->TotalBill->text, "$80");
    EXPECT_EQ(Crates(), 0);
}

TEST_F(ComputerStoreTest, EmptyCartAsksForItemsFirst) {
    Build(3);
    // Enough for a chair, so the refusal comes from the empty cart and not from the wallet.
    hw::PlayerPrefs::SetInt("Cash", 50);
    screen->BuyItems();
    Frames(1);
    EXPECT_EQ(Messages(), (std::vector<std::string>{"Add Items First!"}));
    EXPECT_EQ(hw::PlayerPrefs::GetInt("Cash"), 50);
}

TEST_F(ComputerStoreTest, MoreRowsThanPointsWrapRoundAndNoPointsRefuses) {
    struct Case {
        int pointCount;
        int rows;
        int cashLeft;
        // Five rows over two points go 0, 1, 0, 1, 0, which is 3 and 2, and use up 5 * 40 = 200.
        // Without points the two rows cost 80 of 200, so money is not the obstacle, and all 200
        // must remain.
        std::vector<int> perPoint;
    } cases[] = {{2, 5, 0, {3, 2}}, {0, 2, 200, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pointCount);
        // Drops the last case's points, since Build would add the new ones behind them and
        // points[0] would be an old one.
        points.clear();
        Build(c.pointCount);
        hw::PlayerPrefs::SetInt("Cash", 40 * c.rows + (c.pointCount ? 0 : 120));
        AddChair(c.rows);
        screen->BuyItems();
        Frames(1);
        EXPECT_EQ(hw::PlayerPrefs::GetInt("Cash"), c.cashLeft);
        // perPoint is empty in the case without points, so the loop does not touch the empty list.
        for (size_t i = 0; i < c.perPoint.size(); ++i)
            EXPECT_EQ(points[i]->childCount(), c.perPoint[i]);
        if (c.pointCount == 0) {
            EXPECT_EQ(screen->ItemsToBuy.size(), 2u);
        }
        // The screen's parent is the "Computer" object, so this removes catalogue, cart and screen
        // before the next case builds its own.
        world.Destroy(screen->gameObject()->transform()->parent()->gameObject());
        Frames(1);
    }
}

TEST_F(ComputerStoreTest, ClearingTheBasketResetsTotalAndCatalogue) {
    Build(3);
    // Starts from another tab, so that the return to furniture below is caused by ClearBasket and
    // is not just the opening state.
    screen->InitilizeWallPaint();
    Row(0)->PlusItemQuantity();
    Row(0)->AddToCart();
    screen->ClearBasket();
    Frames(1);
    EXPECT_TRUE(screen->ItemsToBuy.empty());
    EXPECT_EQ(screen->totalbill, 0);
    EXPECT_EQ(screen->TotalBill->text, "0$");
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"Chair", "Tiles"}));
    EXPECT_TRUE(Marked(0));
    EXPECT_FALSE(Marked(1));
    // Counted after the frame: two furniture rows and no leftovers from the walls page.
    EXPECT_EQ(content->transform()->childCount(), 2);
}

}  // namespace
