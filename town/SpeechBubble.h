#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/core/World.h"

namespace tc::SpeechBubble {

// A speech bubble over a figure: a small panel with a tail and a line of text, popping in and
// gone after its lifetime.
eng::Template MakeTemplate();
// The bubble from the template at a point (its tail's tip), showing the text as given.
eng::GameObject* Make(eng::World& world, const eng::Template& bubbleTemplate, eng::Vec3 at, float lifetime,
                      const std::string& text);

} // namespace tc::SpeechBubble
