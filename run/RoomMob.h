#pragma once
#include <string>

#include "data/RoomComponent.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/core/World.h"

namespace eng {
class SpriteRenderer;
}

namespace tc {

class BaseLootItem;
class BattlefieldFilter;
class DamageNotificationBase;
class EventPublisher;
class GameDirectorBase;
class InactiveInventoryItem;
class InactiveRoomMob;
class InGameCharacterBase;
class ItemRollerBase;
class MobHealthBarBase;
class Player;

// A monster in a room. Its attack timer runs from the moment it exists: ranged mobs shoot whenever
// the hero is within reach, every mob strikes in melee once the hero has engaged it. Sword and
// staff matches become attack commands; the hero's landed attacks come back through TakeDamage.
class RoomMob : public RoomComponent {
public:
    static constexpr float PoisonShare = 1.0f / 20; // of the definition's hit points per second
    static constexpr float BossEffectFactor = 0.6f;
    static constexpr float ItemNotificationDelay = 0.6f;
    static constexpr float JustInTimeProgress = 15;

    InactiveRoomMob* _baseMob = nullptr;

    int currentHealth = 0;
    int maxHealth = 0;
    float timeSinceLastAttack = 0;
    float timeBeforeNextAttack = 0;
    bool leactive = false; // engaged: melee attacks may happen
    float freezeTime = 0;
    float poisonTime = 0;
    float poisonDamageToTake = 0;
    int _hitsTaken = 0;
    bool _onlySwordsAndAxesUsed = true;
    bool _onlyOrbsAndStavesUsed = true;
    bool _onlyOrbsUsed = true;
    std::string preDefinedRewardName;
    InactiveInventoryItem* predefinedReward = nullptr;

    eng::Ref<EventPublisher> _theEventPublisher;
    eng::Ref<GameDirectorBase> _theDirector;
    eng::Ref<Player> thePlayer;
    eng::Ref<InGameCharacterBase> theCharacter;
    eng::Ref<BattlefieldFilter> _theBattlefieldFilter;
    eng::Ref<ItemRollerBase> itemRoller;

    // Set in the scene (the mob template).
    eng::Ref<eng::SpriteRenderer> mobSprite;
    eng::Ref<MobHealthBarBase> healthBar;
    eng::Template projectileTemplate;         // a ParabolicMovement with a Projectile
    eng::Template damageNotificationTemplate; // a DamageNotificationBase
    eng::Vec3 attackOffset{6, 0, 0};          // the lunge goes by minus this: toward the hero
    float attackTime = 0.15f;
    float waitTime = 0.1f;
    float retractTime = 0.3f;
    float maxRangedAttackDistance = 150;

    RoomComponentKind Kind() const override { return RoomComponentKind::Mob; }
    InactiveRoomMob* MobDefinition() const override { return _baseMob; }

    void Start() override;
    void Update() override;

    void Activate() override;
    void NotifyMatch(BlockType type, int count, MatchSource source) override;

    // A hit on the mob. orbSource: dealt by an orb, which keeps the "only orbs" kill alive;
    // skipSound: no hit cue (the thorns answer is silent).
    struct Hit {
        int damage = 0;
        AttackSource source = AttackSource::Sword;
        AttackSpecialEffect effect = AttackSpecialEffect::None;
        MatchSource mSource = MatchSource::None;
        bool orbSource = false;
        bool skipSound = false;
    };
    void TakeDamage(Hit hit);
    void AttackAnimationComplete();
    void HandleMagicEffect(AttackSpecialEffect effect);
    void SetMobColor();
    void DoAttack();
    void DoDeath();
    eng::Routine DoItemNotification(BaseLootItem* item);

private:
    bool died_ = false;
    void MakeNotification(eng::Vec3 at, int gold, int wood, int stone, int exp, int score);
};

} // namespace tc
