/*
 * Runs the alchemist's screen, where potions are switched on and off for the profile. Each slot
 * resolves its potion by name at start, compares the rank it needs with the highest available one,
 * and shows either the potion or a locked picture. The screen listens to the taps: a slot tap sets
 * the current selection and fills in the texts, and the activate button then flips the selected
 * slot, which stores the new state itself. Closing sets a flag that makes further taps do nothing,
 * destroys the screen and has the town review itself.
 */
#include "town/AlchemistGui.h"

#include "core/ExtensionMethods.h"
#include "core/ObjectBroker.h"
#include "profile/Database.h"
#include "data/Rank.h"
#include "data/Records.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/VectorText.h"
#include "presentation/FingerTappable.h"
#include "presentation/OverworldJukebox.h"
#include "profile/Player.h"
#include "profile/SerialisationHelper.h"
#include "town/OverworldActioner.h"

namespace tc {

void AlchemistSlot::Start() {
    if (eng::Ref<ObjectBroker> broker = ObjectBroker::Get(world())) {
        _theDatabase = broker->Service<Database>();
        _thePlayer = broker->Service<Player>();
    }
    // The broker is asked first; a scene search fills whatever it did not supply.
    if (!_theDatabase) _theDatabase = world().FindObjectOfType<Database>();
    if (!_thePlayer) _thePlayer = world().FindObjectOfType<Player>();
    _potionRepresented = _theDatabase ? _theDatabase->GetPotion(_potionRepresentedName) : nullptr;
    const Rank* highest = _theDatabase ? _theDatabase->GetHighestAvailableRank() : nullptr;
    const Rank* needed = _potionRepresented ? _potionRepresented->RankRequired : nullptr;
    // Both ranks must be known for the slot to open, so a potion without a required rank, or
    // missing game data, falls through to the locked branch.
    if (_potionRepresented && needed && highest && highest->IsAtLeast(*needed)) {
        ExtensionMethods::SetSpriteTo(slotSprite.get(), _potionRepresented->SpriteName);
        if (auto* s = slotSprite.get()) s->transform()->SetLocalScale({2.5f, 2.5f, 1});
        ExtensionMethods::SetTextAlreadyLocalised(slotTextMesh.get(), " ");
        isAvailable = true;
        // Takes over the stored state. SetActive also writes that same value back and saves, so
        // each open slot causes one save when the screen starts.
        SetActive(SerialisationHelper::IsPotionActive(world(), _potionRepresented->PotionName));
        return;
    }
    // A name the data does not know has no rank to show: the slot is locked without one.
    if (!_potionRepresented) eng::Log::Error("The alchemist has a slot for an unknown potion: " + _potionRepresentedName);
    // A locked slot shows the emblem of the required rank, raised by 3.2 and scaled to 3; without
    // such a rank the picture is switched off.
    if (auto* s = slotSprite.get()) {
        if (needed) {
            s->SetSprite(needed->SpriteName);
            eng::Vec3 p = s->transform()->localPosition();
            s->transform()->SetLocalPosition({p.x, p.y + 3.2f, p.z});
            s->transform()->SetLocalScale({3, 3, 1});
        } else {
            s->SetEnabled(false);
        }
    }
    ExtensionMethods::FancySetText(slotTextMesh.get(), "Locked");
    isAvailable = false;
}

// Keeps the background, the flag and the stored profile in step, so changes of state should go
// through here rather than set PotionIsActive directly.
void AlchemistSlot::SetActive(bool on) {
    ExtensionMethods::SetSpriteTo(slotBackground.get(),
                                  std::string(on ? "GenericSquareButtonDownGlow" : "GenericSquareButtonDown"));
    PotionIsActive = on;
    if (_potionRepresented) SerialisationHelper::SetPotionActive(world(), *_potionRepresented, on);
    SerialisationHelper::Store(world()).Save();
}

void AlchemistGui::Start() {
    // Handlers are registered under this screen as owner, which is what lets OnDestroy remove them
    // with RemoveAll. The closure keeps a Ref and asks it for the slot at tap time; OnSlotTap
    // returns at once on null.
    for (const auto& s : slots)
        if (AlchemistSlot* slot = s.get())
            if (FingerTappable* t = slot->tap.get())
                t->OnTap.Add(this, [this, ref = eng::Ref<AlchemistSlot>(slot)](eng::Object*) { OnSlotTap(ref.get()); });
    if (FingerTappable* b = activateButton.get()) b->OnTap.Add(this, &AlchemistGui::OnActivateTap);
    if (FingerTappable* b = backButton.get()) b->OnTap.Add(this, [this](eng::Object*) { CloseGui(); });
    ExtensionMethods::FancySetText(_potionNameMesh.get(), "Select a Potion");
    ExtensionMethods::SetTextAlreadyLocalised(_potionPositiveMesh.get(), " ");
    ExtensionMethods::SetTextAlreadyLocalised(_potionNegativeMesh.get(), " ");
    ExtensionMethods::FancySetText(_activateTextMesh.get(), "Activate");
    // Grey until an open slot is picked; with no selection, OnActivateTap does nothing.
    if (eng::VectorText* t = _activateTextMesh.get()) t->color = Greyed;
}

void AlchemistGui::OnSlotTap(AlchemistSlot* slot) {
    if (!slot || closing_) return;
    if (OverworldJukebox* j = world().FindObjectOfType<OverworldJukebox>()) j->PlayGenericUIClick(0.8f);
    if (slot->isAvailable && slot->_potionRepresented) {
        currentlySelectedSlot = slot;
        PopulateInformation(*slot->_potionRepresented, *slot);
    } else {
        // Tapping a locked slot drops the earlier selection, so the activate button cannot act on
        // a potion whose texts are no longer shown.
        currentlySelectedSlot = nullptr;
        PopulateNullInformation();
    }
}

void AlchemistGui::PopulateInformation(const Potion& potion, AlchemistSlot& inSlot) {
    ExtensionMethods::FancySetText(_potionNameMesh.get(), potion.PotionName);
    ExtensionMethods::FancySetText(_potionPositiveMesh.get(), potion.PositiveDescription);
    ExtensionMethods::FancySetText(_potionNegativeMesh.get(), potion.NegativeDescription);
    // The button's own ink rather than white: its label stands on parchment.
    if (eng::VectorText* t = _activateTextMesh.get()) t->color = {0.17f, 0.12f, 0.2f, 1};
    // The label names what the next tap will do, not the present state: an active potion reads
    // "Deactivate".
    ExtensionMethods::FancySetText(_activateTextMesh.get(), inSlot.PotionIsActive ? "Deactivate" : "Activate");
}

void AlchemistGui::PopulateNullInformation() {
    ExtensionMethods::FancySetText(_potionNameMesh.get(), "Locked");
    ExtensionMethods::SetTextAlreadyLocalised(_potionPositiveMesh.get(), " ");
    ExtensionMethods::SetTextAlreadyLocalised(_potionNegativeMesh.get(), " ");
    if (eng::VectorText* t = _activateTextMesh.get()) t->color = Greyed;
}

void AlchemistGui::OnActivateTap(eng::Object*) {
    AlchemistSlot* slot = currentlySelectedSlot.get();
    if (!slot || closing_) return;
    OverworldJukebox* j = world().FindObjectOfType<OverworldJukebox>();
    // Worked out once, before SetActive changes the flag. For an active potion it is false: the
    // deactivation sound plays, the label turns to "Activate" and false is stored. No other slot
    // is changed here.
    const bool on = !slot->PotionIsActive;
    if (j) on ? j->PlayPotionActivate() : j->PlayPotionDeactivate();
    ExtensionMethods::FancySetText(_activateTextMesh.get(), on ? "Deactivate" : "Activate");
    slot->SetActive(on);
}

void AlchemistGui::CloseGui() {
    if (closing_) return;
    // Set first, so a second close or a late tap on a slot or the activate button returns early.
    // The lines after Destroy still use this object, so they count on it living until this method
    // ends.
    closing_ = true;
    world().Destroy(gameObject());
    if (OverworldJukebox* j = world().FindObjectOfType<OverworldJukebox>()) j->PlayDoorClose();
    if (OverworldActioner* a = world().FindObjectOfType<OverworldActioner>()) a->DoReview();
}

void AlchemistGui::OnDestroy() {
    for (const auto& s : slots)
        if (AlchemistSlot* slot = s.get())
            if (FingerTappable* t = slot->tap.get()) t->OnTap.RemoveAll(this);
    if (FingerTappable* b = activateButton.get()) b->OnTap.RemoveAll(this);
    if (FingerTappable* b = backButton.get()) b->OnTap.RemoveAll(this);
}

} // namespace tc
