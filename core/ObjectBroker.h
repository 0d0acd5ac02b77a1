#pragma once
#include <type_traits>

#include "core/GetObjectOfType.h"
#include "core/Locator.h"
#include "engine/core/Component.h"

namespace tc {

class BattlefieldFilter;
class Database;
class EventPublisher;
class FlashPool;
class GameDirector;
class GameDirectorBase;
class InGameCharacterBase;
class InteractionControllerBase;
class InventoryController;
class ItemEffectProcessorBase;
class LevelCompleteNotification;
class Player;
class RoomControllerBase;
class ShakeController;
class TilePool;
class TutorialPayload;

// The scene's locator of service objects. Each service is searched for by type on first request and
// the reference kept while its object lives; a missing service is searched for again next time.
// The accessors are templates so that only the caller needs the service's full type:
// `ObjectBroker::Get()->Database()`.
class ObjectBroker : public eng::Component {
public:
    // The current scene's locator, or empty in a scene without one.
    static eng::Ref<ObjectBroker> Get();

    template <class T = tc::Database> eng::Ref<T> Database() { return Cached<T, tc::Database>(_database); }
    template <class T = tc::Player> eng::Ref<T> ThePlayer() { return Cached<T, tc::Player>(_thePlayer); }
    template <class T = tc::BattlefieldFilter> eng::Ref<T> BattlefieldFilter() {
        return Cached<T, tc::BattlefieldFilter>(_battlefieldFilter);
    }
    template <class T = tc::GameDirector> eng::Ref<T> StandardGameDirectorOnlyCallIfYouAreSure() {
        return Cached<T, tc::GameDirector>(_StandardGameDirectorOnlyCallIfYouAreSure);
    }
    template <class T = tc::GameDirectorBase> eng::Ref<T> GameDirector() {
        return Cached<T, tc::GameDirectorBase>(_gameDirector);
    }
    template <class T = tc::InGameCharacterBase> eng::Ref<T> TheCharacter() {
        return Cached<T, tc::InGameCharacterBase>(_theCharacter);
    }
    template <class T = tc::ShakeController> eng::Ref<T> ShakeController() {
        return Cached<T, tc::ShakeController>(_theShakeController);
    }
    template <class T = tc::EventPublisher> eng::Ref<T> EventPublisher() {
        return Cached<T, tc::EventPublisher>(_eventPublisher);
    }
    template <class T = tc::RoomControllerBase> eng::Ref<T> RoomController() {
        return Cached<T, tc::RoomControllerBase>(_roomController);
    }
    template <class T = tc::InventoryController> eng::Ref<T> InventoryController() {
        return Cached<T, tc::InventoryController>(_inventoryController);
    }
    template <class T = tc::InteractionControllerBase> eng::Ref<T> InteractionController() {
        return Cached<T, tc::InteractionControllerBase>(_interactionController);
    }
    template <class T = tc::ItemEffectProcessorBase> eng::Ref<T> ItemEffectProcessor() {
        return Cached<T, tc::ItemEffectProcessorBase>(_itemEffectProcessor);
    }

    // Set in the scene; never looked up.
    eng::Ref<tc::FlashPool> FlashPool() const { return _flashPool; }
    eng::Ref<tc::TilePool> TilePool() const { return _tilePool; }
    eng::Ref<tc::LevelCompleteNotification> LevelCompleteNotification() const {
        return Locator::Portrait ? _levelCompleteNotification : _wideLevelCompleteNotification;
    }
    eng::Ref<tc::TutorialPayload> TutorialPayload() const {
        return Locator::Portrait ? _tutorialPayload : _wideTutorialPayload;
    }

    // Caches.
    eng::Ref<tc::GameDirector> _StandardGameDirectorOnlyCallIfYouAreSure;
    eng::Ref<tc::GameDirectorBase> _gameDirector;
    eng::Ref<tc::BattlefieldFilter> _battlefieldFilter;
    eng::Ref<tc::InGameCharacterBase> _theCharacter;
    eng::Ref<tc::ShakeController> _theShakeController;
    // Scene values.
    eng::Ref<tc::FlashPool> _flashPool;
    eng::Ref<tc::TilePool> _tilePool;
    // Caches.
    eng::Ref<tc::EventPublisher> _eventPublisher;
    eng::Ref<tc::Player> _thePlayer;
    eng::Ref<tc::Database> _database;
    eng::Ref<tc::RoomControllerBase> _roomController;
    eng::Ref<tc::InventoryController> _inventoryController;
    eng::Ref<tc::InteractionControllerBase> _interactionController;
    eng::Ref<tc::ItemEffectProcessorBase> _itemEffectProcessor;
    // Scene values: the portrait and the landscape popup and tutorial payload.
    eng::Ref<tc::LevelCompleteNotification> _levelCompleteNotification;
    eng::Ref<tc::LevelCompleteNotification> _wideLevelCompleteNotification;
    eng::Ref<tc::TutorialPayload> _tutorialPayload;
    eng::Ref<tc::TutorialPayload> _wideTutorialPayload;

    static eng::Ref<ObjectBroker> instance;

private:
    template <class T, class Want>
    eng::Ref<T> Cached(eng::Ref<Want>& field) {
        static_assert(std::is_same_v<T, Want>, "ask for the service's own type");
        if (!eng::alive(field)) field = GetObjectOfType<T>(world());
        return field;
    }
};

} // namespace tc
