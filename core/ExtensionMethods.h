#pragma once
#include <string>
#include <string_view>

#include "core/HSBColor.h"
#include "engine/core/Math.h"
#include "engine/loc/TextTarget.h"

namespace eng {
class Transform;
}

namespace tc::ExtensionMethods {

// ---- texts. A text is any component that is also an eng::TextTarget.
// Sets the text as given and re-renders it at once.
void SetText(eng::TextTarget* text, std::string_view value);
void SetText(eng::TextTarget* text, int value);
void SetText(eng::TextTarget* text, float value); // shortest text that reads back the same, with a '.'
// The term's translation in the current language, or the term itself when it has none. Only a text
// that carries an eng::Localize is touched; the Localize keeps the term, so a change of language
// shows the same term in the new language.
void FancySetText(eng::TextTarget* text, std::string_view term);
// The translation of s with "{0}".."{3}" replaced by the translations of a..d (a part without one
// stands as given; an empty part is the empty text). Only a text carrying an eng::Localize is touched.
void SpecialSetText(eng::TextTarget* text, std::string_view s, std::string_view a = {}, std::string_view b = {},
                    std::string_view c = {}, std::string_view d = {});
// Sets the text as given; a Localize on it stops following its term.
void SetTextAlreadyLocalised(eng::TextTarget* text, std::string_view value);

// Switches a sprite to the one of that name in its own collection.
template <class Sprite>
void SetSpriteTo(Sprite* sprite, const std::string& spriteName) {
    if (sprite) sprite->SetSprite(spriteName);
}

// ---- single coordinates
void SetX(eng::Transform* t, float x); // of the world position
void SetY(eng::Transform* t, float y);
void SetZ(eng::Transform* t, float z);
void SetLocalX(eng::Transform* t, float x);
void SetLocalY(eng::Transform* t, float y);
constexpr eng::Vec3 SetX(eng::Vec3 v, float x) { return {x, v.y, v.z}; }
constexpr eng::Vec3 SetY(eng::Vec3 v, float y) { return {v.x, y, v.z}; }
constexpr eng::Vec3 SetZ(eng::Vec3 v, float z) { return {v.x, v.y, z}; }
// The vector on a drawing layer: z = the layer's depth.
constexpr eng::Vec3 OnLayer(eng::Vec3 v, float layer) { return {v.x, v.y, layer}; }
constexpr eng::Color WithA(eng::Color c, float alpha) { return {c.r, c.g, c.b, alpha}; }
inline HSBColor WithA(HSBColor c, float alpha) { return c.WithA(alpha); }

} // namespace tc::ExtensionMethods
