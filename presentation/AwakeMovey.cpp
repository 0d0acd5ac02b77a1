/*
 * Moves its object to toPos in Awake, relative to its parent.
 */
#include "presentation/AwakeMovey.h"

#include "engine/core/Transform.h"

namespace tc {

void AwakeMovey::Awake() { transform()->SetLocalPosition(toPos); }

} // namespace tc
