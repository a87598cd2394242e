/*
 * Builds catalogue rows by category and turns the cart into delivered objects. The three Initilize
 * methods go through OpenCategory, which replaces the rows and marks the open tab by a '+' in its
 * object's name. BuyItems checks cart, delivery points and cash before it changes anything, then
 * delivers, pays and calls ClearBasket, which returns the screen to the furniture tab.
 * ButtonsCreated and ItemsToBuy track the row objects so that they can be destroyed later.
 */
#include "game/store/ComputerScreen.h"

#include <string>

#include "game/interaction/BoxScript.h"
#include "game/store/AudioControls.h"
#include "game/store/CartItemInformation.h"
#include "game/store/GameManager.h"
#include "game/store/ItemButton.h"
#include "platform/audio/AudioSource.h"
#include "platform/loader/Template.h"
#include "platform/log/Debug.h"
#include "platform/objects/SceneObject.h"
#include "platform/objects/Transform.h"
#include "platform/objects/World.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include "platform/objects/SceneObject.h"
#include "platform/objects/TypeBuilder.h"
#include "platform/ui/Text.h"

#include "game/store/AudioControls.h"
#include "game/store/CartItemInformation.h"
#include "game/store/GameManager.h"
#include "game/store/ItemButton.h"

void ComputerScreen::Bind(hw::TypeBuilder<ComputerScreen>& b) {
    b.Field("Items", &ComputerScreen::Items);
    b.Field("ContentScrollView", &ComputerScreen::ContentScrollView).Required();
    b.Field("ClearBasketBtn", &ComputerScreen::ClearBasketBtn).Required();
    b.Field("CartScrollView", &ComputerScreen::CartScrollView).Required();
    b.Field("ButtonHolder", &ComputerScreen::ButtonHolder).Required();
    b.Field("TotalBill", &ComputerScreen::TotalBill).Required();
    b.Field("totalbill", &ComputerScreen::totalbill);
    b.Field("CartItemHolder", &ComputerScreen::CartItemHolder).Required();
    b.Field("ButtonsCreated", &ComputerScreen::ButtonsCreated);
    b.Field("ItemsToBuy", &ComputerScreen::ItemsToBuy);
    b.Field("Button_Items", &ComputerScreen::Button_Items);
    b.Field("CarryPose", &ComputerScreen::CarryPose);
    b.Method("InitilizeFurniture", &ComputerScreen::InitilizeFurniture);
    b.Method("InitilizeWallPaint", &ComputerScreen::InitilizeWallPaint);
    b.Method("InitilizeGround", &ComputerScreen::InitilizeGround);
    b.Method("InitializeButtons", &ComputerScreen::InitializeButtons);
    b.Method("BuyItems", &ComputerScreen::BuyItems);
    b.Method("ClearBasket", &ComputerScreen::ClearBasket);
    b.Method("ClearEverything", &ComputerScreen::ClearEverything);
    b.Singleton<GameManager>();
    b.Singleton<AudioControls>();
}

namespace {

// These are positions in Button_Items, so the order of that list in the scene must match.
constexpr size_t kFurnitureTab = 0;
constexpr size_t kWallPaintTab = 1;
constexpr size_t kGroundTab = 2;

// Relies on the tab's first child being its marker; reordering the children would switch something
// else.
void SetFirstChildActive(hw::SceneObject* tab, bool active) {
    if (!tab) return;
    if (hw::Transform* marker = tab->transform()->GetChild(0)) marker->gameObject()->SetActive(active);
}

void DestroyObject(hw::Component* c) {
    if (c) c->gameObject()->world()->Destroy(c->gameObject());
}

void PlayRefusal() {
    if (AudioControls* audio = AudioControls::instance.Get()) audio->PlaySound(audio->_WrongInput.Get());
}

}  // namespace

void ComputerScreen::Awake() { instance = this; }

void ComputerScreen::Start() { InitilizeFurniture(); }

void ComputerScreen::InitilizeFurniture() { OpenCategory(kFurnitureTab, &ItemButtonsCreator::IsFurniture); }
void ComputerScreen::InitilizeWallPaint() { OpenCategory(kWallPaintTab, &ItemButtonsCreator::IsWallPaint); }
void ComputerScreen::InitilizeGround() { OpenCategory(kGroundTab, &ItemButtonsCreator::IsGroundPaint); }

// The member pointer chooses which flag of an entry is tested, so one loop serves all three
// categories.
void ComputerScreen::OpenCategory(size_t tab, bool ItemButtonsCreator::*flag) {
    hw::SceneObject* tabObject = tab < Button_Items.size() ? Button_Items[tab].Get() : nullptr;
    // A '+' means this tab is already open, so pressing it again leaves its rows alone.
    if (tabObject && tabObject->name().find('+') != std::string::npos) return;

    DestroyCatalogueRows();
    for (const ItemButtonsCreator& entry : Items)
        if (entry.*flag) AddRow(entry);

    // Clears the old mark before the new one is set, so one tab at most carries it. The rows are
    // built by now, so they appear even when the tab is absent.
    UnmarkTabs();
    if (!tabObject) {
        hw::Debug::LogWarning("ComputerScreen: no tab " + std::to_string(tab) + " in Button_Items");
        return;
    }
    SetFirstChildActive(tabObject, true);
    tabObject->SetName(tabObject->name() + "+");
}

// Adds each entry whatever its category, after any rows already listed.
void ComputerScreen::InitializeButtons() {
    for (const ItemButtonsCreator& entry : Items) AddRow(entry);
}

void ComputerScreen::AddRow(const ItemButtonsCreator& entry) {
    ItemButton* holder = ButtonHolder.Get();
    if (!holder) {
        hw::Debug::LogError("ComputerScreen: no ButtonHolder to build catalogue rows from");
        return;
    }
    hw::SceneObject* parent = ContentScrollView.Get();
    hw::SceneObject* copy =
        hw::Instantiate(*holder->gameObject(), parent ? parent->transform() : nullptr);
    if (!copy) return;
    // The copy is shown whatever the active state of the holder it was made from.
    copy->SetActive(true);
    ItemButton* row = copy->GetComponent<ItemButton>();
    if (!row) return;
    if (hw::Text* name = row->BItemName.Get()) name->text = entry.NameItem;
    if (hw::Text* price = row->BItemUnitPrice.Get()) price->text = std::to_string(entry.PriceItem);
    row->Box = entry.SpawnItemOBJ;
    row->Price = entry.PriceItem;
    if (hw::Image* icon = row->Icon.Get()) icon->sprite = entry.ImageIcon;
    // DestroyCatalogueRows finds rows through this list alone; one left out would stay on screen
    // when the category changes.
    ButtonsCreated.emplace_back(row);
}

void ComputerScreen::DestroyCatalogueRows() {
    for (const hw::Ref<ItemButton>& row : ButtonsCreated) DestroyObject(row.Get());
    ButtonsCreated.clear();
}

void ComputerScreen::UnmarkTabs() {
    for (const hw::Ref<hw::SceneObject>& ref : Button_Items) {
        hw::SceneObject* tab = ref.Get();
        if (!tab) continue;
        SetFirstChildActive(tab, false);
        std::string name = tab->name();
        // Removes each '+' in the name, not just a trailing one: "Paint+" becomes "Paint". A tab's
        // own name must therefore not contain the character.
        std::erase(name, '+');
        tab->SetName(name);
    }
}

void ComputerScreen::BuyItems() {
    GameManager* manager = GameManager::Instance.Get();
    if (!manager) {
        hw::Debug::LogError("ComputerScreen: no GameManager to pay and deliver through");
        return;
    }
    if (ItemsToBuy.empty()) {
        manager->ShowMessage("Add Items First!");
        return;
    }
    std::vector<hw::Transform*> points;
    for (const hw::Ref<hw::Transform>& point : manager->SpawnPositions)
        if (point) points.push_back(point.Get());
    // Also protects the modulo below, which would divide by zero with no points.
    if (points.empty()) {
        // Nowhere to put what was bought: refuse rather than take the money.
        hw::Debug::LogError("ComputerScreen: no delivery points; the purchase is refused");
        manager->ShowMessageCartScreen("No Delivery Points!");
        PlayRefusal();
        return;
    }
    // An exact match is enough: a bill of 500 passes with 500 in cash and is refused with 499.
    if (totalbill > hw::PlayerPrefs::GetInt("Cash")) {
        manager->ShowMessageCartScreen("Not Enough Cash!");
        PlayRefusal();
        return;
    }

    // Stays in scope to the end of the function, so that delivery, payment and clearing fall
    // within one save.
    hw::PlayerPrefs::Batch purchase;
    manager->ShowMessage("ItemsPurchased!");
    // With two points, rows 0, 1 and 2 go to points 0, 1 and 0. An empty row is skipped but still
    // uses up its turn.
    for (size_t i = 0; i < ItemsToBuy.size(); ++i) {
        CartItemInformation* row = ItemsToBuy[i].Get();
        if (!row) continue;
        // More rows than points: wrap round so every bought item still arrives.
        hw::Transform* point = points[i % points.size()];
        Deliver(row->ItemToSpawn, point, point->position(), point->rotation());
    }
    manager->ExitComputerFromCartPanel();
    // Must come before ClearBasket, which sets totalbill to 0.
    manager->RemoveCash(totalbill);
    ClearBasket();
}

hw::SceneObject* ComputerScreen::Deliver(const hw::AssetRef<hw::Template>& item, hw::Transform* parent,
                                         hw::Vector3 position, hw::Quaternion rotation) {
    hw::SceneObject* object = hw::Instantiate(item, parent);
    if (!object) return nullptr;
    object->SetActive(true);
    object->transform()->SetPosition(position);
    object->transform()->SetRotation(rotation);
    // A box that brings its own carry transform keeps it; CarryPose fills in only where there is
    // none.
    if (auto* box = object->GetComponent<Hestrel::BoxScript>(); box && !box->MyNewTransform)
        box->MyNewTransform = CarryPose;
    // Records the template's path with the object, the same path EntryDelivering matches to find
    // the catalogue entry again.
    Delivered.push_back({object, item.path()});
    return object;
}

// The first match wins if two entries share a template. The result points into Items, so it must
// not be kept across a change to that list.
const ItemButtonsCreator* ComputerScreen::EntryDelivering(const std::string& path) const {
    for (const ItemButtonsCreator& entry : Items)
        if (entry.SpawnItemOBJ && entry.SpawnItemOBJ.path() == path) return &entry;
    return nullptr;
}

void ComputerScreen::ClearBasket() {
    // The row objects go first, while the list still refers to them; clearing the list alone would
    // leave them on screen.
    for (const hw::Ref<CartItemInformation>& row : ItemsToBuy) DestroyObject(row.Get());
    ItemsToBuy.clear();
    if (hw::SceneObject* clear = ClearBasketBtn.Get()) clear->SetActive(false);
    if (hw::Text* total = TotalBill.Get()) total->text = "0$";
    totalbill = 0;
    DestroyCatalogueRows();
    ClearEverything();
}

void ComputerScreen::ClearEverything() {
    // The marks must go before InitilizeFurniture runs: a '+' left on the furniture tab would make
    // OpenCategory return early, leaving the catalogue empty after its rows were destroyed.
    UnmarkTabs();
    if (!Button_Items.empty()) SetFirstChildActive(Button_Items[kFurnitureTab].Get(), true);
    DestroyCatalogueRows();
    InitilizeFurniture();
}
