#include "run/BackpackTemplates.h"

#include <string>

#include "board/MatchHelper.h"
#include "board/TheGrid.h"
#include "engine/core/GameObject.h"
#include "engine/core/Tween.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SpriteRenderer.h"
#include "presentation/DestroyParticles.h"
#include "presentation/FingerTappable.h"
#include "run/InvalidNotifier.h"
#include "run/InventoryController.h"
#include "run/InventorySlot.h"
#include "run/ItemEffectProcessor.h"
#include "run/ItemRoller.h"

namespace tc::BackpackTemplates {

using eng::GameObject;

eng::Vec3 Position(bool portrait) {
    // Portrait: the first slot's left edge a unit inside the narrowest view, the row between the
    // hero's head (68 at most) and the wall's top under the beam (79).
    return portrait ? eng::Vec3{-50.9f, 73.9f, -8} : eng::Vec3{-64.3f, -55, -8};
}

float Scale(bool portrait) { return portrait ? 0.8f : 1.4f; }

namespace {

InventorySlot* MakeSlot(eng::World& w, const std::string& name, eng::Transform* parent, eng::Vec3 local) {
    GameObject* go = w.CreateGameObject(name, parent);
    go->transform()->SetLocalPosition(local);
    go->AddComponent<eng::SpriteRenderer>()->SetSprite("InventorySlot");
    auto* box = go->AddComponent<eng::BoxCollider>();
    box->size = {SlotSize, SlotSize};
    // Items that do not change tiles may be used while the board is busy.
    go->AddComponent<FingerTappable>()->ForceTappable = true;
    return go->AddComponent<InventorySlot>();
}

} // namespace

eng::Template ItemIcon() {
    return [](eng::World& w) {
        GameObject* go = w.CreateGameObject("InventoryItem");
        auto* icon = go->AddComponent<InventoryItem>();
        icon->itemSprite = go->AddComponent<eng::SpriteRenderer>();
        return go;
    };
}

eng::Template TileChangeSparkle() {
    return [](eng::World& w) {
        GameObject* go = w.CreateGameObject("TileChangeSparkle");
        auto* burst = go->AddComponent<eng::ParticleEmitter>();
        burst->sprite = "Twinkle";
        burst->emitting = false;
        burst->burstOnStart = 8;
        burst->startLifetime = 0.6f;
        burst->lifetimeJitter = 0.1f;
        burst->speedMin = 8;
        burst->speedMax = 18;
        burst->startSize = 7;
        burst->endSize = 2.5f;
        // Drawn over, not added to, the tile: golden stars with their outline read on every kind.
        burst->additive = false;
        burst->startColor = {1, 0.88f, 0.35f, 1};
        burst->endColor = {1, 0.7f, 0.2f, 0};
        go->AddComponent<DestroyParticles>()->grace = 0.2f;
        return go;
    };
}

Backpack Build(eng::World& world, const Options& options) {
    Backpack b;
    GameObject* root = world.CreateGameObject("Backpack");
    root->transform()->SetPosition(Position(options.portrait));
    const float s = Scale(options.portrait);
    root->transform()->SetLocalScale({s, s, 1});
    GameObject* display = world.CreateGameObject("BackpackDisplay", root->transform());

    b.controller = root->AddComponent<InventoryController>();
    InventoryController& c = *b.controller;
    c.displayParent = display;
    // With two slots the row keeps its place: the locked third shows where "Big Pockets" adds one.
    c.displayPositionWithTwo = display->transform()->localPosition();
    for (int i = 0; i < 3; ++i) {
        InventorySlot* slot = MakeSlot(world, "InventorySlot" + std::to_string(i + 1), display->transform(),
                                       {SlotSpacing * static_cast<float>(i - 1), 0, 0});
        c.slots.emplace_back(slot);
        if (i == 2) c.thirdItemSlot = slot;
    }
    c.itemTemplate = ItemIcon();
    c.invalidNotifierTemplate = InvalidNotifier::MakeTemplate();
    c.tallBoardBottom = options.boardBottom;
    c.tallSlotScale = TallSlotScale;
    // The row under the board only when it gives slots at least as large as the wall's.
    c.tallMinSlotScale = Scale(true);
    c.tallSlotSpacing = SlotSpacing;

    b.roller = world.CreateGameObject("ItemRoller")->AddComponent<ItemRoller>();
    b.roller->maxRollsBeforeFind = MaxRollsBeforeFind;

    b.processor = world.CreateGameObject("ItemEffectProcessor")->AddComponent<ItemEffectProcessor>();
    b.processor->grid = options.grid;
    b.processor->matchFinder = options.matchFinder;
    b.processor->tileChangeTemplate = TileChangeSparkle();
    return b;
}

} // namespace tc::BackpackTemplates
