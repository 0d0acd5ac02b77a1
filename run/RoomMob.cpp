/*
 * Runs a mob's life from its attack timer to its rewards. Start gathers the shared services and
 * derives health and attack period from _baseMob, which must be set before then. Update counts
 * down freeze and poison and triggers DoAttack, while matches go out as attack commands and hits
 * come in through TakeDamage. Direct hits and poison both lower currentHealth and end in DoDeath,
 * where died_ makes sure that rewards are paid once. The battlefield filter adjusts health, damage
 * and rewards where there is one; without it the plain values or local defaults apply.
 */
#include "run/RoomMob.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "board/GameDirectorBase.h"
#include "core/Helpers.h"
#include "core/LayerHelp.h"
#include "core/ObjectBroker.h"
#include "data/EventPublisher.h"
#include "data/Records.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Tween.h"
#include "engine/render/SpriteRenderer.h"
#include "presentation/Jukebox.h"
#include "profile/BattlefieldFilter.h"
#include "profile/Database.h"
#include "profile/Player.h"
#include "run/InGameCharacterBase.h"
#include "run/ParabolicMovement.h"
#include "run/Projectile.h"
#include "run/RoomMobParts.h"
#include "run/RoomNotices.h"

namespace tc {

namespace {

// Without a player, or with either armour part unset, the attack period stays as defined.
float CountdownModifier(const Player* player) {
    if (!player || !player->Armour.ArmourHardness || !player->Armour.ArmourMaterial) return 0;
    return player->Armour.GetCountdownModifier();
}

// A factor on a hit: the single-precision product, halves to even.
int Scaled(float factor, int damage) { return Helpers::RoundToInt(factor * static_cast<float>(damage)); }

} // namespace

void RoomMob::Start() {
    eng::World& w = world();
    _theEventPublisher = ObjectBroker::Find<EventPublisher>(w);
    _theDirector = ObjectBroker::Find<GameDirectorBase>(w);
    _theBattlefieldFilter = ObjectBroker::Find<BattlefieldFilter>(w);
    thePlayer = ObjectBroker::Find<Player>(w);
    theCharacter = ObjectBroker::Find<InGameCharacterBase>(w);
    itemRoller = ObjectBroker::Find<ItemRollerBase>(w);

    if (!_baseMob) throw std::runtime_error("RoomMob without a definition on " + gameObject()->name());

    const float period = _baseMob->TimeBetweenAttacks;
    // The modifier is a share of the period: 0.5 on a period of 4 seconds gives 6. It is read once
    // here, so armour changed later does not alter this timer.
    timeBeforeNextAttack = period + period * CountdownModifier(thePlayer.get());

    if (auto* s = mobSprite.get()) s->SetSprite(_baseMob->SpriteName);
    auto* filter = _theBattlefieldFilter.get();
    currentHealth = maxHealth = filter ? filter->MobHealth(_baseMob->HitPoints) : _baseMob->HitPoints;
    if (auto* bar = healthBar.get()) {
        bar->Initialise(currentHealth, maxHealth);
        bar->Hide();
    }

    // The name is resolved once, at the start. If no item carries it, predefinedReward stays null
    // and the mob drops nothing, because DoDeath rolls an item only when the name is empty.
    if (!preDefinedRewardName.empty())
        if (auto db = ObjectBroker::Find<Database>(w))
            for (auto& item : db->AllInventoryItems())
                if (item->ItemName == preDefinedRewardName) {
                    predefinedReward = item.get();
                    break;
                }
}

void RoomMob::Update() {
    if (!_baseMob || Handled) return;
    if (auto* d = _theDirector.get(); d && d->levelComplete) return;
    if (currentHealth <= 0) { // the poison of an earlier frame killed it
        DoDeath();
        return;
    }
    const float dt = world().time.deltaTime;

    if (freezeTime > 0) {
        freezeTime = std::max(freezeTime - dt, 0.0f);
        if (freezeTime == 0) SetMobColor();
    }

    if (poisonTime > 0) {
        poisonTime = std::max(poisonTime - dt, 0.0f);
        // Health is a whole number, so fractions of poison damage collect here until they pass 1.
        // A mob defined with 40 hit points gathers 2 a second and so loses health about every half
        // second. The share is taken from the definition, not from the filtered maxHealth.
        poisonDamageToTake += dt * static_cast<float>(_baseMob->HitPoints) * PoisonShare;
        if (poisonDamageToTake > 1) {
            currentHealth -= Helpers::RoundToInt(poisonDamageToTake);
            // This reports the poison kill; the death itself follows at the top of the next
            // Update.
            if (currentHealth <= 0)
                if (auto* bus = _theEventPublisher.get()) bus->FireMobKilledWithPoision();
            if (auto* bar = healthBar.get()) bar->SetHealth(currentHealth, maxHealth);
            poisonDamageToTake = 0;
        }
        if (poisonTime == 0) {
            poisonDamageToTake = 0;
            SetMobColor();
        }
    }

    // Placed after the poison step, so a frozen mob goes on losing health to poison.
    if (freezeTime > 0) return; // a frozen mob's timer is held

    timeSinceLastAttack += dt;
    if (timeSinceLastAttack >= timeBeforeNextAttack) {
        DoAttack();
        // The timer restarts even when DoAttack did nothing, as with a melee mob not yet engaged.
        // A mob engaged in mid-period strikes when the rest of that period is over.
        timeSinceLastAttack = 0;
    }
}

void RoomMob::Activate() { leactive = true; }

void RoomMob::NotifyMatch(BlockType type, int count, MatchSource source) {
    if (type != BlockType::Ring && type != BlockType::Sword) return;
    const AttackSource attack = type == BlockType::Ring ? AttackSource::Staff : AttackSource::Sword;
    // Three in a row give a multiplier of 1, four give 2, and five or more give 3. No health is
    // lost here: the mob waits for TakeDamage.
    const int multiplier = count >= 5 ? 3 : count == 4 ? 2 : 1;
    if (auto* bus = _theEventPublisher.get()) bus->FirePlayerAttackCommand(attack, multiplier, source);
}

void RoomMob::DoAttack() {
    if (Handled || !_baseMob) return;
    auto* hero = theCharacter.get();
    if (_baseMob->IsRanged && hero) {
        const eng::Vec3 me = transform()->position();
        const eng::Vec3 him = hero->transform()->position();
        const float dx = him.x - me.x, dy = him.y - me.y;
        // The distance is measured in the plane, without z. A ranged mob out of reach falls
        // through to the melee part below, while one in reach never lunges, even if it has no
        // projectile to fire.
        if (std::sqrt(dx * dx + dy * dy) < maxRangedAttackDistance) {
            if (!projectileTemplate) return;
            eng::GameObject* shot = world().Instantiate(projectileTemplate, me);
            auto* flight = shot ? shot->GetComponent<ParabolicMovement>() : nullptr;
            if (!flight) return;
            flight->_target = him + eng::Vec3{0, 5, 0};
            // The projectile gets the mob's definition before the flight starts, and the flight
            // aims 5 units above the hero's position.
            if (auto* p = shot->GetComponent<Projectile>()) p->MobType = _baseMob;
            flight->DoAnimation(_baseMob);
            return;
        }
    }
    if (!leactive) return;
    // Local moves: the director drags the room parent while the hero stands here.
    eng::Tween::MoveBy(gameObject(), -attackOffset,
                       {.time = attackTime, .local = true, .onComplete = [this] { AttackAnimationComplete(); }});
    // Waits for the lunge and the pause, 0.15 + 0.1 seconds by default, then undoes the same
    // offset, so the mob ends where it began. The damage falls at the end of the lunge, not here.
    eng::Tween::MoveBy(gameObject(), attackOffset,
                       {.time = retractTime, .delay = attackTime + waitTime, .local = true});
}

void RoomMob::AttackAnimationComplete() {
    auto* filter = _theBattlefieldFilter.get();
    int low = _baseMob->MinDamage, high = _baseMob->MaxDamage;
    if (filter) {
        low = filter->MobDamage(low);
        high = filter->MobDamage(high);
    }
    // The upper bound is exclusive, hence the plus one that lets the maximum be rolled. The filter
    // adjusts both bounds before the roll and the result once more after it.
    const int rolled = eng::Random::Range(low, high + 1);
    const int damage = filter ? filter->NonProjectileDamage(rolled) : rolled;
    if (auto* bus = _theEventPublisher.get()) bus->FireMobAttack(damage);
}

void RoomMob::TakeDamage(Hit hit) {
    int damage = hit.damage;
    const AttackSource source = hit.source;
    const AttackSpecialEffect effect = hit.effect;
    // A dead mob is left alone: a second death would pay its rewards twice.
    if (died_ || !_baseMob) return;
    if (!hit.skipSound)
        if (auto jukebox = ObjectBroker::Find<Jukebox>(world())) {
            jukebox->PlayAttack(source, false);
            if (source == AttackSource::Sword && _baseMob->PhysicalModifier < 0.7f)
                jukebox->PlayAttack(AttackSource::Sword, true);
        }
    ++_hitsTaken;
    if (!hit.orbSource) _onlyOrbsUsed = false;

    auto* bus = _theEventPublisher.get();
    // Tested on the incoming damage, before the mob's modifiers, a critical hit or the boss factor
    // change it.
    if (damage >= 200 && bus) bus->FireTwoHundredDamageWithOneAttack();

    if (source == AttackSource::Staff) {
        damage = Scaled(_baseMob->MagicalModifier, damage);
        _onlySwordsAndAxesUsed = false;
    } else {
        // Rounding happens at each stage, so the order matters: 25 damage at a modifier of 0.5
        // becomes 12, and a critical hit without a filter makes that 24, not 25.
        damage = Scaled(_baseMob->PhysicalModifier, damage);
        // The flags for special kills start out true and a hit can only clear them; DoDeath reads
        // what is left.
        _onlyOrbsAndStavesUsed = false;
    }
    auto* filter = _theBattlefieldFilter.get();
    if (effect == AttackSpecialEffect::CriticalHit) damage *= filter ? filter->CriticalDamageModifier() : 2;
    HandleMagicEffect(effect);
    if (_baseMob->IsBoss) damage = Scaled(filter ? filter->BossDamageModifier() : 1.0f, damage);

    currentHealth -= damage;
    if (bus) bus->FireAttackResult(true, damage, effect, 0, _baseMob);
    if (hit.mSource == MatchSource::ScrollTransform && currentHealth <= 0 && bus)
        bus->FireMobKilledWithScroll();

    if (damage != 0 && damageNotificationTemplate) {
        const eng::Vec3 me = transform()->position();
        const eng::Vec3 at{me.x, me.y - 15, LayerHelp::CorridorNotificationLayer + 0.2f};
        if (eng::GameObject* n = world().Instantiate(damageNotificationTemplate, at))
            if (auto* note = n->GetComponent<DamageNotificationBase>()) note->Go(damage, effect);
    }
    if (auto* bar = healthBar.get()) {
        if (bar->IsHidden()) bar->Show();
        bar->SetHealth(currentHealth, maxHealth);
    }
    if (currentHealth <= 0) {
        // Stops Update and DoAttack at once; DoDeath still runs, as its guard is died_ and not
        // this flag.
        Handled = true;
        DoDeath();
    }
}

void RoomMob::HandleMagicEffect(AttackSpecialEffect effect) {
    if (effect != AttackSpecialEffect::Poison && effect != AttackSpecialEffect::Freeze) return;
    auto* filter = _theBattlefieldFilter.get();
    const float length = filter ? filter->StaffEffectLength(10) : 10;
    float& time = effect == AttackSpecialEffect::Poison ? poisonTime : freezeTime;
    time += length;
    // The factor shrinks the whole remaining time, not just the new part. A boss with 5 seconds
    // left that gets 10 more ends up with 9.
    if (_baseMob->IsBoss) time *= BossEffectFactor;
    SetMobColor();
    if (auto jukebox = ObjectBroker::Find<Jukebox>(world())) {
        if (effect == AttackSpecialEffect::Poison) jukebox->PlayPoision();
        else jukebox->PlayFreze();
    }
}

void RoomMob::SetMobColor() {
    static constexpr eng::Color Green{0, 1, 0, 1}, Red{1, 0, 0, 1}, Blue{0, 0, 1, 1}, White{1, 1, 1, 1};
    // When both effects are active, the bar shows the poison in green and the sprite shows the
    // freeze in blue. Call this whenever either time starts or runs out, or the old colour stays.
    if (auto* bar = healthBar.get()) bar->SetColor(poisonTime > 0 ? Green : Red);
    if (auto* s = mobSprite.get()) s->color = freezeTime > 0 ? Blue : poisonTime > 0 ? Green : White;
}

void RoomMob::DoDeath() {
    if (died_) return;
    // Set before any event goes out, so that a hit or a second death caused by a listener finds
    // the mob already dead.
    died_ = true;
    Handled = true;
    if (auto* s = mobSprite.get()) s->SetSprite(_baseMob->DeadSprite);

    auto* bus = _theEventPublisher.get();
    if (bus) {
        bus->FireMobKilled(_baseMob);
        if (_baseMob->IsBoss) bus->FireBossMobKilled();
        if (auto* d = _theDirector.get(); d && d->CurrentProgress() < JustInTimeProgress) bus->FireMobKilledJustInTime();
        if (_hitsTaken == 1) bus->FireMobKilledInOneHit();
        if (_baseMob->IsRanged && _onlySwordsAndAxesUsed) bus->FireRangedMobKilledUsingOnlySwordsAndAxes();
        if (_baseMob->PhysicalModifier < 0.99f && _onlyOrbsAndStavesUsed) bus->FireArmouredMobKilledWithOnlyOrbsAndStaves();
        if (_onlyOrbsUsed) bus->FireMobKilledUsingOnlyOrbs();
    }

    auto* filter = _theBattlefieldFilter.get();
    const float reward = static_cast<float>(_baseMob->ExpReward);
    // A reward of 100 experience makes a raw score of 163, or 200 for a boss, before the filter.
    const int rawScore = Helpers::RoundToInt(reward * (_baseMob->IsBoss ? 2.0f : 1.63f));
    const int exp = filter ? filter->Exp(_baseMob->ExpReward) : _baseMob->ExpReward;
    const int score = filter ? filter->Score(rawScore) : rawScore;
    const float y = transform()->position().y;
    MakeNotification({-10, y + 20, LayerHelp::CorridorNotificationLayer}, 0, 0, 0, exp, score);
    if (bus) {
        if (exp != 0) bus->FireResourceCollected({exp, ResourceType::Experience, RewardSource::Mob});
        if (score != 0) bus->FireResourceCollected({score, ResourceType::Score, RewardSource::Mob});
    }

    BaseLootItem* drop = nullptr;
    if (preDefinedRewardName.empty()) {
        if (auto* roller = itemRoller.get()) drop = roller->RollItem();
    } else {
        drop = predefinedReward;
    }
    // The drop is paid out after a delay, when the finish signal below has already gone out. The
    // mob object must outlive that signal, since the routine still reads its position and event
    // publisher.
    if (drop) StartRoutine(DoItemNotification(drop));

    if (auto* bar = healthBar.get()) bar->Hide();
    RaiseComponentFinished();
}

eng::Routine RoomMob::DoItemNotification(BaseLootItem* item) {
    co_await eng::WaitForSeconds(ItemNotificationDelay);
    auto* bus = _theEventPublisher.get();
    const eng::Vec3 me = transform()->position();
    // The kind decides which cast is valid, so a loot class has to report the kind that matches
    // its type.
    if (item->Kind() == LootKind::InventoryItem) {
        MakeNotification({-10, me.y + 8, LayerHelp::CorridorNotificationLayer}, 0, 0, 0, 0, 0);
        if (bus) bus->FireItemFound(me, static_cast<InactiveInventoryItem*>(item));
        co_return;
    }
    auto* loot = static_cast<RoomChestLoot*>(item);
    auto* f = _theBattlefieldFilter.get();
    const int gold = f ? f->Gold(loot->GoldReward, ResourceSource::Chest) : loot->GoldReward;
    const int wood = f ? f->Wood(loot->WoodReward, ResourceSource::Chest) : loot->WoodReward;
    const int stone = f ? f->Stone(loot->StoneReward, ResourceSource::Chest) : loot->StoneReward;
    const int score = f ? f->Score(loot->ScoreReward) : loot->ScoreReward;
    MakeNotification({-20, me.y + 15, LayerHelp::CorridorNotificationLayer}, gold, wood, stone, 0, score);
    if (!bus) co_return;
    if (loot->GoldReward != 0) bus->FireResourceCollected({gold, ResourceType::Gold, RewardSource::Unspecified});
    if (loot->WoodReward != 0) bus->FireResourceCollected({wood, ResourceType::Wood, RewardSource::Unspecified});
    if (loot->StoneReward != 0) bus->FireResourceCollected({stone, ResourceType::Stone, RewardSource::Unspecified});
    if (score != 0) bus->FireResourceCollected({score, ResourceType::Score, RewardSource::Unspecified});
}

void RoomMob::MakeNotification(eng::Vec3 at, int gold, int wood, int stone, int exp, int score) {
    // Without a template just the display is missing; the callers report rewards through the event
    // publisher themselves.
    if (!corridorNotificationTemplate) return;
    if (eng::GameObject* n = world().Instantiate(corridorNotificationTemplate, at))
        if (auto* note = n->GetComponent<CorridorNotificationBase>()) note->Go("", gold, wood, stone, exp, score);
}

} // namespace tc
