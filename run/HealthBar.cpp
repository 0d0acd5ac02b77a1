/*
 * Shows the player's hit points as a fill sprite that shrinks towards its left end, with a text
 * beside it. Start measures the fill once at full size, then draws and subscribes to statsUpdated;
 * each later event goes through UpdateStats, which scales from that stored measurement and not
 * from the last drawn size, so rounding and shrinkage never build up.
 */
#include "run/HealthBar.h"

#include <algorithm>
#include <string>

#include "core/ObjectBroker.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "profile/Player.h"

namespace tc {

BarStart BarStart::Of(const eng::SpriteRenderer& fill, bool local) {
    const eng::Bounds b = fill.bounds();
    const eng::Transform* t = fill.transform();
    return {t->localScale().x, local ? t->localPosition() : t->position(), b.max().x - b.min().x};
}

float BarStart::Share(int current, int max) {
    // The casts matter: 7 of 20 gives 0.35, where integer division would give 0.
    if (max <= 0) return 0;
    return std::clamp(static_cast<float>(current) / static_cast<float>(max), 0.0f, 1.0f);
}

void BarStart::Draw(eng::SpriteRenderer& fill, float share, bool local) const {
    eng::Transform* t = fill.transform();
    eng::Vec3 scale = t->localScale();
    scale.x = share * xScale;
    t->SetLocalScale(scale);
    // The bounds are read after the new scale is set, since the shift needs the shrunk length. A
    // fill 40 long at share 0.25 measures 10, so its centre moves (40 - 10) / 2 = 15 to the left.
    const eng::Bounds b = fill.bounds();
    const float length = b.max().x - b.min().x;
    // Half the lost length to the left keeps the left end in place, wherever the bar stands.
    const eng::Vec3 at{position.x - (this->length - length) * 0.5f, position.y, position.z};
    if (local) t->SetLocalPosition(at);
    else t->SetPosition(at);
}

void HealthBar::Start() {
    if (!thePlayer)
        if (auto broker = ObjectBroker::Get(world())) thePlayer = broker->Service<Player>();
    // Must come before UpdateStats below, which draws from this measurement.
    if (auto* sprite = healthSprite.get()) start = BarStart::Of(*sprite, false);
    Player* player = thePlayer.get();
    if (!player) return;
    statsHandler_ = player->statsUpdated.Add(this, [this](eng::Object* sender) {
        if (auto* p = dynamic_cast<Player*>(sender)) UpdateStats(*p);
    });
    UpdateStats(*player);
}

void HealthBar::OnDestroy() {
    // The handler captures this, so it must not outlive the component.
    if (auto* player = thePlayer.get()) player->statsUpdated.Remove(statsHandler_);
}

void HealthBar::UpdateStats(const Player& player) {
    if (auto* sprite = healthSprite.get())
        start.Draw(*sprite, BarStart::Share(player.CurrentHitPoints, player.TotalHitPoints), false);
    if (auto* text = healthText.get()) {
        text->SetText(std::to_string(player.CurrentHitPoints) + "/" + std::to_string(player.TotalHitPoints));
        text->Commit();
    }
}

} // namespace tc
