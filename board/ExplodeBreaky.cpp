#include "board/ExplodeBreaky.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SpriteRenderer.h"

namespace tc {

void ExplodeBreaky::Start() {
    children = gameObject()->GetComponentsInChildren<eng::Rigidbody>();
    eng::Vec3 pos = transform()->position();
    // Every body its own centre and strength, so no two bursts look alike.
    for (eng::Rigidbody* body : children) {
        eng::Vec3 centre{pos.x + eng::Random::Range(-5.0f, 5.0f), pos.y + 20 + eng::Random::Range(-5.0f, 5.0f),
                         pos.z + 10 + eng::Random::Range(-5.0f, 5.0f)};
        body->AddExplosionForce(eng::Random::Range(kMinForce, kMaxForce), centre, kRadius);
    }
}

void ExplodeBreaky::Update() {
    currentTime += world().time.deltaTime;
    if (currentTime >= timeUntilDestroy) world().Destroy(gameObject());
}

namespace {

// The fragment pictures of each kind, in the kind's colour (board.txt).
const char* ShardPrefix(BlockType kind) {
    switch (kind) {
    case BlockType::Sword: return "SwordShard";
    case BlockType::Ring: return "RingShard";
    case BlockType::Key: return "KeyShard";
    case BlockType::Item: return "ItemShard";
    case BlockType::Boots: return "BootsShard";
    case BlockType::Stone: return "StoneShard";
    case BlockType::Wood: return "WoodShard";
    case BlockType::Wild: return "WildShard";
    default: return nullptr;
    }
}

// Where the fragments sit in the debris object: around the tile's centre, which stands at
// (-4, 9) from the debris' origin.
constexpr eng::Vec2 kShardOffsets[] = {{-8, 14}, {-1, 16}, {5, 13}, {-7, 5}, {0, 7}, {6, 4}};

} // namespace

eng::Template MakeDebrisTemplate(BlockType kind) {
    const char* prefix = ShardPrefix(kind);
    if (!prefix) return {};
    return [prefix](eng::World& w) {
        eng::GameObject* root = w.CreateGameObject(std::string(prefix) + "Debris");
        auto* e = root->AddComponent<ExplodeBreaky>();
        e->timeUntilDestroy = 1.2f;
        int i = 0;
        for (eng::Vec2 o : kShardOffsets) {
            eng::GameObject* shard = w.CreateGameObject("Shard", root->transform());
            shard->transform()->SetLocalPosition({o.x, o.y, 0});
            shard->transform()->SetLocalEulerAngles({0, 0, 60.0f * static_cast<float>(i)});
            shard->AddComponent<eng::SpriteRenderer>()->SetSprite(std::string(prefix) + (i % 2 ? "B" : "A"));
            auto* body = shard->AddComponent<eng::Rigidbody>();
            // The push comes partly from behind; held in their plane, the fragments keep their layer.
            body->freezePositionZ = true;
            body->angularVelocity = {0, 0, (i % 2 ? 1.0f : -1.0f) * (4.0f + static_cast<float>(i))};
            ++i;
        }
        return root;
    };
}

} // namespace tc
