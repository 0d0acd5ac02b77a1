#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace tc {

class Database;

// A one-time repair of the saved unlocked ranks: once per save, every rank that a completed
// rank-unlock objective of ranks 1 to 9 unlocks is recorded again, in the records and the store.
class RankFixer : public eng::Component {
public:
    eng::Ref<Database> theDatabase;
    void Start() override;
};

} // namespace tc
