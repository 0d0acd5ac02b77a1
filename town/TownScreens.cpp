/*
 * Makes the templates for the screens that open over the town. A template is a function that keeps
 * a copy of the Look and, when called with a world, builds the object tree and returns its root.
 * The component on the root is handed pointers to its buttons, texts and sprites; this code places
 * them, and the behaviour sits in the component classes. Text, Button, RoundButton, Dim and Panel
 * are the shared pieces. Positions are worked out mainly from the panel's edges, with separate
 * numbers for portrait and landscape, and a smaller z is nearer.
 */
#include "town/TownScreens.h"

#include <array>
#include <vector>

#include "core/ExtensionMethods.h"
#include "engine/core/GameObject.h"
#include "engine/loc/Localize.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/VectorText.h"
#include "presentation/CameraFade.h"
#include "presentation/CurrencyDisplay.h"
#include "presentation/FingerTappable.h"
#include "presentation/LevelTransition.h"
#include "presentation/ScrollingList.h"
#include "presentation/ObjectivePanel.h"
#include "town/AlchemistGui.h"
#include "town/DungeonSelectGui.h"
#include "town/NewTrainerGui.h"
#include "town/RestoreGui.h"
#include "town/ShopGui.h"
#include "presentation/GeneralPurposeBar.h"
#include "town/TownPicture.h"
#include "town/UpgradeConfirmationGui.h"

namespace tc::TownScreens {

// The text box has the given width and a height of 0. Localize goes on only when asked for: names
// and figures that are filled in while the screen runs, such as a shop's item name, are made
// without it.
eng::VectorText* Text(eng::World& w, eng::Transform* parent, const std::string& name, eng::Vec3 at, float size,
                      eng::Color color, bool localised, float width) {
    eng::GameObject* go = w.CreateGameObject(name, parent);
    go->transform()->SetLocalPosition(at);
    auto* t = go->AddComponent<eng::VectorText>();
    t->fontSize = size;
    t->color = color;
    t->rectSize = {width, 0};
    if (localised) go->AddComponent<eng::Localize>();
    return t;
}

// Background, collider and tap handler sit on one object, and the collider has the background's
// size, so the whole face reacts. The label comes back through the last argument, which may be
// null when the caller has no use for it.
FingerTappable* Button(eng::World& w, eng::Transform* parent, const std::string& name, const std::string& term,
                       eng::Vec3 at, eng::Vec2 sizeUnits, eng::VectorText** label) {
    eng::GameObject* go = w.CreateGameObject(name, parent);
    go->transform()->SetLocalPosition(at);
    auto* back = go->AddComponent<eng::SlicedSprite>();
    back->SetSprite("WideSmallButton");
    back->dimensions = sizeUnits * 4.8f;
    go->AddComponent<eng::BoxCollider>()->size = sizeUnits;
    auto* tap = go->AddComponent<FingerTappable>();
    // BuildShop looks this child up by the name Label, so the two places have to be renamed
    // together.
    eng::VectorText* text = Text(w, go->transform(), "Label", {0, 0.3f, -0.1f}, 5.5f, Ink);
    ExtensionMethods::FancySetText(text, term);
    if (label) *label = text;
    return tap;
}

// The collider takes the sprite's own LocalSize, so the tap area follows the picture when another
// sprite is used.
FingerTappable* RoundButton(eng::World& w, eng::Transform* parent, const std::string& name, const std::string& sprite,
                            eng::Vec3 at, float scale) {
    auto* s = TownPicture::Sprite(w, parent, name, sprite, at, scale);
    s->gameObject()->AddComponent<eng::BoxCollider>()->size = s->LocalSize();
    return s->gameObject()->AddComponent<FingerTappable>();
}

// A sheet of 520 by 440 units around the origin, larger than the panels laid over it here, which
// stay within 206 by 186. At z 0.2 it lies behind the panel at 0.
void Dim(eng::World& w, eng::Transform* parent, float alpha) {
    auto* dim = TownPicture::Stretch(w, parent, "Dim", "Town_Dim", -260, -220, 260, 220, 0.2f);
    dim->color = {1, 1, 1, alpha};
    // Taps that miss the screen's own buttons land here, never on the town behind.
    dim->gameObject()->AddComponent<eng::BoxCollider>()->size = dim->LocalSize();
}

// titleY is measured in the parent's space and not from the centre, which is why callers pass the
// panel's top less 2. The returned text lets a screen rewrite its title; screens with a fixed one
// drop it.
eng::VectorText* Panel(eng::World& w, eng::Transform* parent, eng::Vec3 centre, eng::Vec2 size, float titleY,
                       const std::string& titleTerm) {
    TownPicture::Sliced(w, parent, "Panel", "Panel", centre, size);
    auto* ribbon = TownPicture::Sprite(w, parent, "TitleRibbon", "Town_ScreenTitle", {centre.x, titleY, -0.05f});
    // 82 percent of the panel's width, but no more than 96: a panel of 124 would give 101.68 and
    // is held to 96. The limit takes over at a width of about 117, so it sets the ribbon on the
    // panels built here.
    const float ribbonWidth = std::min(size.x * 0.82f, 96.0f);
    ribbon->transform()->SetLocalScale({ribbonWidth / ribbon->LocalSize().x, 1, 1});
    eng::VectorText* title = Text(w, parent, "Title", {centre.x, titleY + 0.4f, -0.1f}, 5.6f, Cream);
    ExtensionMethods::FancySetText(title, titleTerm);
    return title;
}

namespace {

// One cost display in several sizes: 1.55 on the restore screen, 1.05 on the shop's part buttons,
// 1.2 in the confirmation.
CurrencyDisplay* CostRow(eng::World& w, eng::Transform* parent, eng::Vec3 at, float scale) {
    CurrencyDisplay* d = CurrencyDisplay::Create(w, parent, true);
    d->transform()->SetLocalPosition(at);
    d->transform()->SetLocalScale({scale, scale, 1});
    d->horizontalPadding = {19, 0, 0};
    return d;
}

} // namespace

// The Look is captured by copy, because the template may be called after the caller's Look is
// gone. The same holds for the other templates below.
eng::Template Restore(const Look& look) {
    return [look](eng::World& w) {
        eng::GameObject* root = w.CreateGameObject("RestoreGui");
        auto* gui = root->AddComponent<RestoreGui>();
        eng::Transform* t = root->transform();
        Dim(w, t, 0.5f);
        const bool p = look.portrait;
        const eng::Vec2 size = p ? eng::Vec2{124, 150} : eng::Vec2{172, 104};
        const eng::Vec3 centre{0, p ? -2.0f : -6.0f, 0};
        const float top = centre.y + size.y / 2;
        // The {0} is a slot for the building's name; the text is kept in titleMesh so that the
        // component can write the finished title.
        gui->titleMesh = Panel(w, t, centre, size, top - 2, "Restore the {0}");

        // The trade's sign, large, on a plaque.
        const eng::Vec3 signAt = p ? eng::Vec3{0, top - 30, -0.1f} : eng::Vec3{-50, centre.y + 6, -0.1f};
        TownPicture::Sliced(w, t, "SignPlaque", "Town_Plaque", signAt + eng::Vec3{0, 0, 0.05f}, {30, 30});
        gui->buildingPicture = TownPicture::Sprite(w, t, "BuildingSign", "Town_Sign_Blacksmith", signAt, 1.9f);

        const float colX = p ? 0.0f : 28.0f;
        // Both branches come to 22, since the portrait centre lies 4 higher and is offset by 4
        // less. The rows below step down from here: the price at 12, the rank's label at -4, its
        // emblem at -16.
        const float costY = p ? centre.y + 24 : centre.y + 28;
        ExtensionMethods::FancySetText(Text(w, t, "CostLabel", {colX, costY, -0.1f}, 4.4f, SoftInk), "Cost");
        gui->restoreCostDisplay = CostRow(w, t, {colX - 27, costY - 10, -0.1f}, 1.55f);
        const float rankY = costY - 26;
        ExtensionMethods::FancySetText(Text(w, t, "RequiresLabel", {colX, rankY, -0.1f}, 4.4f, SoftInk), "Requires");
        gui->rankSprite = TownPicture::Sprite(w, t, "RankEmblem", "Rank_01", {colX - 22, rankY - 12, -0.1f}, 0.95f);
        // White, so that the green or red gradient shows as it is.
        gui->requiredRankMesh = Text(w, t, "RankName", {colX + 8, rankY - 12, -0.1f}, 6.5f, {1, 1, 1, 1});

        const float buttonY = centre.y - size.y / 2 + 12;
        eng::VectorText* label = nullptr;
        gui->RestoreButton = Button(w, t, "RestoreButton", "Restore", {p ? 0.0f : 40.0f, p ? buttonY + 16 : buttonY, -0.1f},
                                    {p ? 76.0f : 60.0f, 13}, &label);
        gui->repairButtonTextMesh = label;
        gui->BackButton = Button(w, t, "BackButton", "Back", {p ? 0.0f : -40.0f, buttonY, -0.1f}, {p ? 56.0f : 50.0f, 11});
        gui->fadeTemplate = CameraFade::MakeTemplate();
        return root;
    };
}

namespace {

// Puts the component for this trade on the root. A kind outside the three named cases gets the
// blacksmith, including a screen that is no shop, so callers should pass shop kinds.
ShopGui* AddShop(eng::GameObject* root, TownScreen kind) {
    switch (kind) {
    case TownScreen::Armourer: return root->AddComponent<ArmourerGui>();
    case TownScreen::Jeweler: return root->AddComponent<JewelerGui>();
    case TownScreen::Shieldmaker: return root->AddComponent<ShieldmakerGui>();
    default: return root->AddComponent<BlacksmithGui>();
    }
}

// The widgets of a shop, handed to every shop screen on the root.
void BuildShop(eng::World& w, eng::GameObject* root, const std::vector<ShopGui*>& shops, bool p) {
    eng::Transform* t = root->transform();
    Dim(w, t, 0.5f);
    const eng::Vec2 size = p ? eng::Vec2{128, 186} : eng::Vec2{206, 132};
    const eng::Vec3 centre{0, p ? -6.0f : -8.0f, 0};
    // Portrait gives a top of 87 and a bottom of -99, landscape 58 and -74. The item, the parts
    // and the buttons are placed from these two lines.
    const float top = centre.y + size.y / 2, bottom = centre.y - size.y / 2;
    eng::VectorText* title = Panel(w, t, centre, size, top - 2, "Blacksmith Lv.");

    // The current item: the trade's sign, what the hero carries and its two stats.
    const float infoX = p ? 0.0f : -52.0f;
    // The plaque's middle: 55 in portrait, 24 in landscape. Its texts and icons are children of
    // the information panel, so their numbers count from here and not from the screen's middle.
    const float infoY = p ? top - 32 : top - 34;
    eng::GameObject* infoGo = w.CreateGameObject("WeaponInformationPanel", t);
    infoGo->transform()->SetLocalPosition({infoX, infoY, -0.1f});
    auto* info = infoGo->AddComponent<WeaponInformationPanel>();
    eng::Transform* it = infoGo->transform();
    TownPicture::Sliced(w, it, "InfoPlaque", "Town_Plaque", {0, 0, 0.05f}, {p ? 116.0f : 94.0f, 40});
    auto* sign = TownPicture::Sprite(w, it, "BuildingSign", "Town_Sign_Blacksmith", {-40, 2, -0.1f}, 0.9f);
    // The landscape plaque is 94 wide instead of 116, so its left edge is at -47 and the sign
    // moves in by 5.
    if (!p) sign->transform()->SetLocalPosition({-35, 2, -0.1f});
    const float textX = 8.0f;
    eng::VectorText* descriptor = Text(w, it, "Descriptor", {textX, 14, -0.1f}, 3.6f, SoftInk, false);
    info->itemName = Text(w, it, "ItemName", {textX, 6.5f, -0.1f}, 4.6f, Ink, false, p ? 84.0f : 70.0f);
    const float lineX = p ? -26.0f : -23.0f;
    info->firstLineSprite = TownPicture::Sprite(w, it, "FirstLineIcon", "Shop_StatDamage", {lineX, -3.5f, -0.1f}, 1.3f);
    info->firstLineText = Text(w, it, "FirstLine", {lineX + 5, -3.5f, -0.1f}, 3.8f, Ink, false);
    info->firstLineText->alignment = eng::TextAlign::Left;
    info->secondLineSprite = TownPicture::Sprite(w, it, "SecondLineIcon", "Shop_StatCrit", {lineX, -12, -0.1f}, 1.3f);
    info->secondLineText = Text(w, it, "SecondLine", {lineX + 5, -12, -0.1f}, 3.8f, Ink, false);
    info->secondLineText->alignment = eng::TextAlign::Left;

    // The forging bar, under the item it is making.
    const eng::Vec3 barAt = p ? eng::Vec3{0, infoY - 26, -0.2f} : eng::Vec3{infoX, infoY - 28, -0.2f};
    eng::GameObject* barGo = w.CreateGameObject("ForgingBar", t);
    // The plaque is 40 high and ends 20 under infoY; the bar, 7 high, begins 2.5 below that in
    // portrait and 4.5 in landscape.
    barGo->transform()->SetLocalPosition(barAt);
    auto* bar = barGo->AddComponent<GeneralPurposeBar>();
    bar->_backgroundSprite = TownPicture::Sliced(w, barGo->transform(), "BarBack", "Town_BarBack", {0, 0, 0.05f}, {84, 7});
    auto* fill = TownPicture::Sprite(w, barGo->transform(), "BarFill", "BarFill", {0, 0, -0.05f}, 1);
    fill->transform()->SetLocalScale({82 / fill->LocalSize().x, 5.4f / fill->LocalSize().y, 1});
    bar->_barSprite = fill;
    bar->magicfloat = 0;

    // The three parts, each on its button with its price.
    std::array<UpgradePanel*, 3> panels{};
    const eng::Vec2 panelSize = p ? eng::Vec2{114, 24} : eng::Vec2{96, 30};
    for (int i = 0; i < 3; ++i) {
        // Portrait rows have their middles at 5, -22 and -49 and are 24 high; landscape ones are
        // at 34, 1 and -32 and 30 high. Both leave 3 between the buttons, so height and step have
        // to change together.
        const float y = p ? infoY - 50 - 27.0f * static_cast<float>(i) : top - 24 - 33.0f * static_cast<float>(i);
        const eng::Vec3 at{p ? 0.0f : 50.0f, y, -0.1f};
        FingerTappable* tap = Button(w, t, "PartButton" + std::to_string(i), "", at, panelSize);
        eng::GameObject* go = tap->gameObject();
        // The button's own label stays empty; the panel writes its caption.
        if (eng::Transform* label = go->transform()->Find("Label")) label->gameObject()->SetActive(false);
        auto* panel = go->AddComponent<UpgradePanel>();
        panel->tap = tap;
        panel->landscape = !p;
        panel->upgradeDesciptionMesh = Text(w, go->transform(), "Caption", {0, p ? 5.0f : 6.5f, -0.1f}, 4.4f,
                                            {1, 1, 1, 1}, false, panelSize.x - 6);
        panel->costDisplay = CostRow(w, go->transform(), {-panelSize.x / 2 + 14, p ? -5.0f : -6.0f, -0.1f}, 1.05f);
        panels[static_cast<size_t>(i)] = panel;
    }

    eng::VectorText* upgradeLabel = nullptr;
    // Landscape stacks Upgrade 16 above Back. Portrait puts them on one line: Back spans x -60 to
    // -20 and Upgrade -13 to 57.
    const eng::Vec3 upgradeAt = p ? eng::Vec3{22, bottom + 11, -0.1f} : eng::Vec3{infoX, bottom + 27, -0.1f};
    FingerTappable* upgrade = Button(w, t, "UpgradeButton", "Upgrade", upgradeAt, {p ? 70.0f : 80.0f, 13}, &upgradeLabel);
    eng::VectorText* backLabel = nullptr;
    const eng::Vec3 backAt = p ? eng::Vec3{-40, bottom + 11, -0.1f} : eng::Vec3{infoX, bottom + 11, -0.1f};
    FingerTappable* back = Button(w, t, "BackButton", "Back", backAt, {p ? 40.0f : 56.0f, 11}, &backLabel);

    // The components get pointers to the same widgets, not copies. On the universal shop, a title
    // or caption that one of them writes is therefore what the others find there too.
    for (ShopGui* gui : shops) {
        gui->buildingNameMesh = title;
        gui->descriptorMesh = descriptor;
        gui->_currentWeaponPanel = info;
        gui->buildingSign = sign;
        gui->_upgradeProgessBar = bar;
        for (size_t i = 0; i < 3; ++i) gui->panels[i] = panels[i];
        gui->_upgradeButton = upgrade;
        gui->_upgradeButtonTextMesh = upgradeLabel;
        gui->_backButton = back;
        gui->backButtonTextMesh = backLabel;
        gui->confirmationTemplate = UpgradeConfirmation({.portrait = p});
        gui->particleTemplate = ObjectivePanel::MakeCompletionEffect();
    }
}

} // namespace

eng::Template Shop(const Look& look, TownScreen kind) {
    return [look, kind](eng::World& w) {
        // The root is named after the building in the shop's table row. AddShop runs before
        // BuildShop is entered, because the component has to exist to receive the widgets.
        eng::GameObject* root = w.CreateGameObject(std::string(ShopGui::RowOf(kind).building) + "Gui");
        BuildShop(w, root, {AddShop(root, kind)}, look.portrait);
        return root;
    };
}

// One root carries the four shop components over a single set of widgets, where Shop adds just the
// one it was asked for.
eng::Template UniversalShop(const Look& look) {
    return [look](eng::World& w) {
        eng::GameObject* root = w.CreateGameObject("UniversalShopGui");
        std::vector<ShopGui*> shops;
        for (TownScreen k : {TownScreen::Blacksmith, TownScreen::Armourer, TownScreen::Jeweler, TownScreen::Shieldmaker})
            shops.push_back(AddShop(root, k));
        BuildShop(w, root, shops, look.portrait);
        return root;
    };
}

eng::Template Alchemist(const Look& look) {
    return [look](eng::World& w) {
        const bool p = look.portrait;
        eng::GameObject* root = w.CreateGameObject(p ? "AlchemistGui" : "WideAlchemist");
        auto* gui = root->AddComponent<AlchemistGui>();
        eng::Transform* t = root->transform();
        Dim(w, t, 0.5f);
        const eng::Vec2 size = p ? eng::Vec2{128, 186} : eng::Vec2{206, 132};
        const eng::Vec3 centre{0, p ? -6.0f : -8.0f, 0};
        const float top = centre.y + size.y / 2, bottom = centre.y - size.y / 2;
        Panel(w, t, centre, size, top - 2, "Alchemist");

        // The potions of the game data, in the order the alchemist shelves them.
        static const char* const names[] = {"Peasant's Tonic",   "Philanthropic Brew", "Potion of Midas",
                                            "Flask of Security", "Gambler's Brew",     "Bottled Wind",
                                            "Hero's Elixir",     "Potion of Holdfast", "Potion of Invulnerability"};
        const float step = p ? 32.0f : 30.0f;
        const eng::Vec3 grid = p ? eng::Vec3{0, top - 52, -0.1f} : eng::Vec3{-52, centre.y + 6, -0.1f};
        // i % 3 is the column and i / 3 the row, both moved by 1 so that the middle slot falls on
        // the grid's own point. The row is subtracted, which puts the first one on top: i 5 is
        // column 2, row 1, so Bottled Wind stands right of the middle.
        for (int i = 0; i < 9; ++i) {
            const float x = grid.x + step * static_cast<float>(i % 3 - 1);
            const float y = grid.y - step * static_cast<float>(i / 3 - 1);
            eng::GameObject* go = w.CreateGameObject("PotionSlot" + std::to_string(i), t);
            go->transform()->SetLocalPosition({x, y, -0.1f});
            go->AddComponent<eng::BoxCollider>()->size = {26, 26};
            auto* slot = go->AddComponent<AlchemistSlot>();
            slot->tap = go->AddComponent<FingerTappable>();
            slot->_potionRepresentedName = names[i];
            auto* back = TownPicture::Sliced(w, go->transform(), "SlotBack", "GenericSquareButtonDown", {0, 0, 0.05f}, {26, 26});
            slot->slotBackground = back;
            // The half scale sits on the holder and not on the sprite's own object, so the
            // sprite's local scale can change without losing it.
            eng::GameObject* holder = w.CreateGameObject("Bottle", go->transform());
            holder->transform()->SetLocalScale({0.5f, 0.5f, 1});
            holder->transform()->SetLocalPosition({0, 0, -0.05f});
            eng::GameObject* bottle = w.CreateGameObject("Sprite", holder->transform());
            auto* sprite = bottle->AddComponent<eng::SpriteRenderer>();
            sprite->SetSprite("Rank_01");
            slot->slotSprite = sprite;
            slot->slotTextMesh = Text(w, go->transform(), "SlotText", {0, -9, -0.1f}, 3.4f, Ink);
            gui->slots.push_back(slot);
        }

        // What the selected potion does, good and bad.
        const float infoX = p ? 0.0f : 52.0f;
        // The plaque reaches from 9 above this line to 37 under it and holds name, good effect and
        // bad effect at 0, -12 and -26. In portrait its top at -28 clears the lowest slots, which
        // end at -10.
        const float infoY = p ? bottom + 62 : top - 28;
        const float width = p ? 112.0f : 92.0f;
        TownPicture::Sliced(w, t, "InfoPlaque", "Town_Plaque", {infoX, infoY - 14, -0.05f}, {width + 4, 46});
        gui->_potionNameMesh = Text(w, t, "PotionName", {infoX, infoY, -0.1f}, 5, Ink, true, width - 6);
        gui->_potionPositiveMesh = Text(w, t, "PotionPositive", {infoX, infoY - 12, -0.1f}, 3.8f, {0.1f, 0.5f, 0.1f, 1},
                                        true, width - 6);
        gui->_potionNegativeMesh = Text(w, t, "PotionNegative", {infoX, infoY - 26, -0.1f}, 3.8f, {0.65f, 0.12f, 0.1f, 1},
                                        true, width - 6);
        eng::VectorText* label = nullptr;
        const eng::Vec3 activateAt = p ? eng::Vec3{22, bottom + 11, -0.1f} : eng::Vec3{infoX, bottom + 27, -0.1f};
        gui->activateButton = Button(w, t, "ActivateButton", "Activate", activateAt, {p ? 70.0f : 80.0f, 13}, &label);
        gui->_activateTextMesh = label;
        const eng::Vec3 backAt = p ? eng::Vec3{-40, bottom + 11, -0.1f} : eng::Vec3{infoX, bottom + 11, -0.1f};
        gui->backButton = Button(w, t, "BackButton", "Back", backAt, {p ? 40.0f : 56.0f, 11});
        return root;
    };
}

eng::Template PerkRow(const Look& look) {
    return [look](eng::World& w) {
        // A row is 3 narrower at either side than the trainer's list well, which is 118 wide in
        // portrait and 110 in landscape. Its height of 31 leaves 2 free in the list's step of 33.
        const float width = look.portrait ? 112.0f : 104.0f;
        eng::GameObject* root = w.CreateGameObject("PerkRow");
        auto* row = root->AddComponent<PerkHeader>();
        eng::Transform* t = root->transform();
        root->AddComponent<eng::BoxCollider>()->size = {width, 31};
        auto* back = TownPicture::Sliced(w, t, "RowBack", "Trainer_Row", {0, 0, -0.02f}, {width, 31});
        back->color = PerkHeader::DeselectedTint;
        row->backgroundSprite = back;
        const float left = -width / 2;
        TownPicture::Sprite(w, t, "IconBack", "Trainer_IconBack", {left + 12, 0, -0.05f}, 1.2f);
        row->perkIcon = TownPicture::Sprite(w, t, "PerkIcon", "Town_Sign_Trainer", {left + 12, 0.3f, -0.08f}, 1.05f);
        // Left-aligned texts align in their box, which stands on its middle.
        const float textWidth = width - 24 - 27;
        const float textX = left + 24 + textWidth / 2;
        row->perkName = Text(w, t, "PerkName", {textX, 8, -0.08f}, 5.0f, Ink, true, textWidth);
        row->perkName->alignment = eng::TextAlign::Left;
        row->perkDescription = Text(w, t, "PerkDescription", {textX, -4, -0.08f}, 3.3f, SoftInk, true, textWidth);
        row->perkDescription->alignment = eng::TextAlign::Left;
        // The price at the right: the experience it takes, or the stamp once trained.
        const float costX = width / 2 - 13;
        TownPicture::Sliced(w, t, "CostPlaque", "Town_Plaque", {costX, 0, -0.05f}, {22, 22});
        row->PerkCostIcon = TownPicture::Sprite(w, t, "CostIcon", "ExperienceIcon", {costX, 4, -0.08f}, 1.1f);
        row->PerkCost = Text(w, t, "PerkCost", {costX, -5.5f, -0.08f}, 4.6f, PerkHeader::CostInk, false);
        // Stamp and price share one spot, the stamp nearer at -0.12. Both are made here and handed
        // over, so that the component can show one or the other.
        row->costOverlay = Text(w, t, "CostOverlay", {costX, 0.2f, -0.12f}, 4.0f, {0.1f, 0.5f, 0.1f, 1}, true, 22);
        return root;
    };
}

eng::Template Trainer(const Look& look) {
    return [look](eng::World& w) {
        const bool p = look.portrait;
        eng::GameObject* root = w.CreateGameObject(p ? "NewTrainerGui" : "WideTrainer");
        auto* gui = root->AddComponent<NewTrainerGui>();
        eng::Transform* t = root->transform();
        Dim(w, t, 0.5f);
        const eng::Vec2 size = p ? eng::Vec2{128, 186} : eng::Vec2{206, 132};
        const eng::Vec3 centre{0, p ? -6.0f : -8.0f, 0};
        const float top = centre.y + size.y / 2, bottom = centre.y - size.y / 2;
        // The Panel helper is not used, because it would set ribbon and title at -0.05 and -0.1,
        // behind the frame strips at -0.6. They are made further down, under Front.
        TownPicture::Sliced(w, t, "Panel", "Panel", centre, size);

        // The list's window: a well in the panel that the rows pass through. The panel's frame above
        // and below it is drawn again in front of the rows, so that a row leaving the window slides
        // under the frame.
        const float listX = p ? 0.0f : 46.0f;
        const float listWidth = p ? 118.0f : 110.0f;
        // The window runs from 72 to -58 in portrait, with 41 kept below it for the buttons, and
        // from 41 to -66 in landscape, where the buttons stand beside the list.
        const float windowTop = top - (p ? 15.0f : 17.0f);
        const float windowBottom = bottom + (p ? 41.0f : 8.0f);
        // 4 taller than the window, so that the well's ends go 2 under the frame strips and no
        // seam shows.
        TownPicture::Sliced(w, t, "ListWell", "Trainer_Well",
                            {listX, (windowTop + windowBottom) / 2, -0.1f}, {listWidth, windowTop - windowBottom + 4});
        // Depth is what makes the window: rows hang from the list at -0.2 with their nearest part
        // at -0.32, the strips cover them at -0.6, and Front stands before both at -0.7. A part of
        // a row brought nearer than -0.6 would show over the frame.
        const float frameZ = -0.6f;
        TownPicture::Sliced(w, t, "FrameTop", "Panel", {centre.x, (top + windowTop) / 2, frameZ},
                            {size.x, top - windowTop});
        TownPicture::Sliced(w, t, "FrameBottom", "Panel", {centre.x, (bottom + windowBottom) / 2, frameZ},
                            {size.x, windowBottom - bottom});
        gui->windowTop = windowTop;
        gui->windowBottom = windowBottom;
        // One less than the strips' heights: 14 above and 40 below in portrait, 16 and 7 in
        // landscape.
        gui->coverAbove = top - windowTop - 1;
        gui->coverBelow = windowBottom - bottom - 1;

        // The list: its first row's top at the window's top, and the last row able to come up to
        // the window's bottom.
        const float windowHeight = windowTop - windowBottom;
        const float rowStep = 33;
        const float listY = windowHeight - windowTop + rowStep / 2 - 0.5f;
        eng::GameObject* listGo = w.CreateGameObject("PerkList", t);
        listGo->transform()->SetLocalPosition({listX, listY, -0.2f});
        auto* list = listGo->AddComponent<ScrollingList>();
        // The start is local to the list, so listY is taken off again. In portrait listY is 130 -
        // 72 + 16.5 - 0.5 = 74 and the start 72 - 16 - 74 = -18, which puts the first row's middle
        // at 56. Half its height of 31 brings its top to 71.5, just inside the window's 72.
        list->_startPosition = {0, windowTop - 16 - listY, 0};
        gui->_scrollingPerkList = list;
        gui->perkRowTemplate = PerkRow(look);
        eng::VectorText* loading = Text(w, t, "LoadingText", {listX, (windowTop + windowBottom) / 2, -0.3f}, 5, SoftInk);
        ExtensionMethods::FancySetText(loading, "Loading...");
        gui->loadingText = loading->gameObject();

        // Everything else stands on the frame.
        eng::GameObject* front = w.CreateGameObject("Front", t);
        front->transform()->SetLocalPosition({0, 0, -0.7f});
        eng::Transform* f = front->transform();
        auto* ribbon = TownPicture::Sprite(w, f, "TitleRibbon", "Town_ScreenTitle", {centre.x, top - 2, -0.05f});
        ribbon->transform()->SetLocalScale({std::min(size.x * 0.82f, 96.0f) / ribbon->LocalSize().x, 1, 1});
        gui->buildingNameMesh = Text(w, f, "Title", {centre.x, top - 1.6f, -0.1f}, 5.6f, Cream);
        ExtensionMethods::FancySetText(gui->buildingNameMesh.get(), "Trainer Lv.");

        // Both branches below have to fill these two, because they are used right after the if.
        eng::VectorText* trainLabel = nullptr;
        eng::VectorText* upgradeLabel = nullptr;
        if (p) {
            TownPicture::Sprite(w, f, "BuildingSign", "Town_Sign_Trainer", {-size.x / 2 + 10, (top + windowTop) / 2, -0.1f},
                                0.85f);
            // The portrait buttons share the 41 units under the window: Train on a line of its own
            // at -71, Upgrade and Back beneath it at -88.
            gui->_trainButton = Button(w, f, "TrainButton", "Train", {0, bottom + 28, -0.1f}, {96, 14}, &trainLabel);
            gui->_upgradeButton =
                Button(w, f, "UpgradeButton", "Upgrade", {22, bottom + 11, -0.1f}, {70, 13}, &upgradeLabel);
            gui->_backButton = Button(w, f, "BackButton", "Back", {-40, bottom + 11, -0.1f}, {40, 11});
        } else {
            // The trainer's sign and what training does, over the buttons.
            const float colX = -52;
            TownPicture::Sliced(w, f, "SignPlaque", "Town_Plaque", {colX, windowTop - 22, -0.05f}, {34, 34});
            TownPicture::Sprite(w, f, "BuildingSign", "Town_Sign_Trainer", {colX, windowTop - 22, -0.1f}, 2.1f);
            eng::VectorText* hint = Text(w, f, "Hint", {colX, windowTop - 48, -0.1f}, 3.8f, SoftInk, true, 84);
            ExtensionMethods::FancySetText(hint, "Choose a perk, then train it with experience");
            gui->_trainButton = Button(w, f, "TrainButton", "Train", {colX, bottom + 45, -0.1f}, {80, 14}, &trainLabel);
            gui->_upgradeButton =
                Button(w, f, "UpgradeButton", "Upgrade", {colX, bottom + 27, -0.1f}, {80, 13}, &upgradeLabel);
            gui->_backButton = Button(w, f, "BackButton", "Back", {colX, bottom + 11, -0.1f}, {56, 11});
        }
        trainLabel->fontSize = 6.2f;
        gui->_trainButtonTextMesh = trainLabel;
        gui->_upgradeButtonTextMesh = upgradeLabel;
        gui->confirmationTemplate = UpgradeConfirmation({.portrait = p});
        return root;
    };
}

eng::Template UpgradeConfirmation(const Look& look) {
    return [look](eng::World& w) {
        eng::GameObject* root = w.CreateGameObject("UpgradeConfirmationGui");
        auto* gui = root->AddComponent<UpgradeConfirmationGui>();
        eng::Transform* t = root->transform();
        Dim(w, t, 0.35f);
        const eng::Vec2 size = look.portrait ? eng::Vec2{120, 84} : eng::Vec2{150, 80};
        // The panel is centred on the origin, so its top is simply half its height. The returned
        // title is dropped; the changing words go into the caption made next.
        Panel(w, t, {0, 0, 0}, size, size.y / 2 - 2, "Upgrade");
        gui->_upgradeTextMesh = Text(w, t, "Caption", {0, 14, -0.1f}, 4.4f, Ink, true, size.x - 20);
        gui->_upgradeCostDisplay = CostRow(w, t, {-22, -4, -0.1f}, 1.2f);
        eng::VectorText* label = nullptr;
        gui->_upgradeButton = Button(w, t, "UpgradeButton", "Upgrade", {30, -size.y / 2 + 12, -0.1f}, {50, 12}, &label);
        gui->_upgradeButtonTextMesh = label;
        gui->_cancelButton = Button(w, t, "CancelButton", "Cancel", {-30, -size.y / 2 + 12, -0.1f}, {50, 12});
        gui->fadeTemplate = CameraFade::MakeTemplate();
        return root;
    };
}

eng::Template DungeonSelect(const Look& look) {
    return [look](eng::World& w) {
        const bool p = look.portrait;
        eng::GameObject* root = w.CreateGameObject(p ? "DungeonSelectGui" : "WideDungeonRun");
        auto* gui = root->AddComponent<DungeonSelectGui>();
        eng::Transform* t = root->transform();
        Dim(w, t, 0.5f);
        const eng::Vec2 size = p ? eng::Vec2{128, 182} : eng::Vec2{206, 134};
        const eng::Vec3 centre{0, p ? -7.0f : -8.0f, 0};
        const float top = centre.y + size.y / 2, bottom = centre.y - size.y / 2;
        Panel(w, t, centre, size, top - 2, "Choose your Rank");
        gui->_backButton = RoundButton(w, t, "BackButton", "BackButton", {-size.x / 2 + 9, top - 8, -0.2f}, 1.0f);

        // The carousel: the selected rank's emblem and name between its arrows.
        const float carouselX = p ? 0.0f : -52.0f;
        // The rank's name, multipliers and mobs step down from this line: 54, 37, 22 and 2 in
        // portrait, 35, 18, 3 and -18 in landscape. Moving it moves them along, and in portrait
        // the objectives too.
        const float carouselY = top - (p ? 30.0f : 24.0f);
        // Makes one arrow with the caption under it and returns both, since the component is given
        // the button and the text. It captures by reference, so it may be used only while this
        // builder runs.
        auto arrow = [&](const char* name, const char* sprite, float dx, const char* glyph) {
            const float scale = 1.05f;
            FingerTappable* b = RoundButton(w, t, name, sprite, {carouselX + dx, carouselY, -0.1f}, scale);
            // Under the arrow, what it does; grey with the arrow when there is no rank that way.
            eng::GameObject* meshGo = w.CreateGameObject(std::string(name) + "Text", b->transform());
            // The caption is a child of the scaled button, so place and size are divided by the
            // scale: -7.6 / 1.05 times 1.05 is -7.6 again, and the text ends up at scale 1.15.
            meshGo->transform()->SetLocalPosition({0, -7.6f / scale, -0.05f});
            meshGo->transform()->SetLocalScale({1.15f / scale, 1.15f / scale, 1});
            auto* mesh = meshGo->AddComponent<eng::TextMesh>();
            meshGo->AddComponent<eng::Localize>();
            ExtensionMethods::FancySetText(mesh, glyph);
            mesh->SetColors(DungeonSelectGui::White, DungeonSelectGui::White);
            return std::pair<FingerTappable*, eng::TextMesh*>{b, mesh};
        };
        const float arrowDx = p ? 48.0f : 38.0f;
        auto [left, leftMesh] = arrow("RankLeft", "Town_ArrowLeft", -arrowDx, "Easier");
        auto [right, rightMesh] = arrow("RankRight", "Town_ArrowRight", arrowDx, "Harder");
        gui->rankLeftButton = left;
        gui->rankLeftMesh = leftMesh;
        gui->rankRightButton = right;
        gui->rankRightMesh = rightMesh;
        gui->rankEmblem = TownPicture::Sprite(w, t, "RankEmblem", "Rank_01", {carouselX, carouselY + 1, -0.1f}, 1.3f);
        const float nameY = carouselY - 17;
        gui->rankNameTextMesh = Text(w, t, "RankName", {carouselX, nameY, -0.1f}, 8, Ink);
        // The neighbouring ranks' names are made in portrait alone. Landscape leaves these two
        // fields as the component initialises them, so code that writes to them has to allow for
        // that.
        if (p) {
            gui->previousRankNameTextMesh = Text(w, t, "PreviousRankName", {carouselX - 44, nameY, -0.1f}, 4.2f, SoftInk);
            gui->nextRankNameTextMesh = Text(w, t, "NextRankName", {carouselX + 44, nameY, -0.1f}, 4.2f, SoftInk);
        }

        // The multipliers of the rank, each under its caption.
        const float modY = nameY - 15;
        const float modStep = p ? 30.0f : 26.0f;
        ExtensionMethods::FancySetText(
            Text(w, t, "ScoreLabel", {carouselX - modStep, modY + 7, -0.1f}, 3.6f, SoftInk), "Score");
        TownPicture::Sprite(w, t, "ScoreIcon", "ScoreIcon", {carouselX - modStep - 6, modY, -0.1f}, 1.25f);
        gui->scoreModifierTextMesh = Text(w, t, "ScoreModifier", {carouselX - modStep + 6, modY, -0.1f}, 6, Ink, false);
        ExtensionMethods::FancySetText(
            Text(w, t, "LootLabel", {carouselX + modStep, modY + 7, -0.1f}, 3.6f, SoftInk), "Loot");
        TownPicture::Sprite(w, t, "WoodIcon", "WoodIcon", {carouselX + modStep - 10, modY, -0.1f}, 1.1f);
        TownPicture::Sprite(w, t, "StoneIcon", "StoneIcon", {carouselX + modStep - 3.5f, modY, -0.11f}, 1.1f);
        gui->collectionModifierTextMesh = Text(w, t, "CollectionModifier", {carouselX + modStep + 7, modY, -0.1f}, 6, Ink, false);

        // The rank's three mobs and its rare one.
        const float mobY = modY - (p ? 20 : 21);
        const float mobStep = p ? 29.0f : 24.0f;
        for (int i = 0; i < 4; ++i) {
            // Subtracting 1.5 centres four places on carouselX: in portrait, with a step of 29,
            // they fall at -43.5, -14.5, 14.5 and 43.5. The last is the rare mob's.
            const float x = carouselX + mobStep * (static_cast<float>(i) - 1.5f);
            auto* frame = TownPicture::Sprite(w, t, "MobFrame", i == 3 ? "Town_RareFrame" : "Town_MobFrame",
                                              {x, mobY, -0.05f}, 1.45f);
            frame->color = {1, 1, 1, 0.95f};
            gui->mobDisplaySprites[static_cast<size_t>(i)] =
                TownPicture::Sprite(w, t, "Mob" + std::to_string(i), "RoomMob_GiantRat", {x, mobY, -0.1f}, 0.78f);
            // The box is 1 narrower than the step, so that long names do not run into their
            // neighbours.
            gui->mobDisplayTexts[static_cast<size_t>(i)] =
                Text(w, t, "MobName" + std::to_string(i), {x, mobY - 12.5f, -0.1f}, 2.9f, Ink, true, mobStep - 1);
            if (i == 3) {
                // The tag hangs from the mob's sprite, whose scale is 0.78; dividing by it gives
                // 10.2 above the middle and a font size of 3.2 in the screen's units.
                eng::VectorText* tag = Text(w, gui->mobDisplaySprites[3]->transform(), "RareTag", {0, 10.2f / 0.78f, -0.05f},
                                            3.2f / 0.78f, {0.45f, 0.2f, 0.65f, 1});
                ExtensionMethods::FancySetText(tag, "Rare");
            }
        }

        // Up to three open objectives, sliding in from the side.
        gui->objectivePanelTemplate = ObjectivePanel::MakeTemplate();
        gui->objectivePanelScale = p ? 0.96f : 0.8f;
        const float objX = p ? 0.0f : 52.0f;
        // Portrait places the objectives below the mobs, at -31, -47.5 and -64; landscape measures
        // them from the panel's top in the right half, at 25, 10 and -5.
        const float objTop = p ? mobY - 33 : top - 34;
        const float objStep = p ? 16.5f : 15.0f;
        eng::VectorText* objHeader =
            Text(w, t, "ObjectivesLabel", {objX, objTop + (p ? 10.5f : 12.0f), -0.1f}, 4.4f, SoftInk);
        ExtensionMethods::FancySetText(objHeader, "Objectives");
        for (int i = 0; i < 3; ++i) {
            const eng::Vec3 target{objX, objTop - objStep * static_cast<float>(i), -0.3f};
            // Start and target of a panel share an index, so both are pushed in one pass. The
            // start differs in x alone, 150 or 200 to the right, so the way in is level.
            gui->objectivePanelTargetPositions.push_back(target);
            gui->objectivePanelStartPositions.push_back(target + eng::Vec3{p ? 150.0f : 200.0f, 0, 0});
        }

        eng::VectorText* enterLabel = nullptr;
        const eng::Vec3 enterAt = p ? eng::Vec3{0, bottom + 11, -0.1f} : eng::Vec3{objX, bottom + 12, -0.1f};
        gui->_enterDungeonButton =
            Button(w, t, "EnterButton", "Enter", enterAt, {p ? 96.0f : 74.0f, 15}, &enterLabel);
        gui->enterText = enterLabel;
        enterLabel->fontSize = 6.2f;
        // The way down: the dungeon's crossed swords at the button's left.
        TownPicture::Sprite(w, gui->_enterDungeonButton->transform(), "EnterIcon", "Town_CaveSign",
                            {p ? -38.0f : -27.0f, 0, -0.1f}, 0.8f);
        gui->transitionTemplate = LevelTransition::MakeTemplate();
        return root;
    };
}

} // namespace tc::TownScreens
