/*
 * Null-tolerant helpers for setting texts and single coordinates. Plain setters write straight to
 * the text, while the term-based ones go through the Localize on the same object and do nothing
 * without one.
 */
#include "core/ExtensionMethods.h"

#include <charconv>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/loc/Localization.h"
#include "engine/loc/Localize.h"

namespace tc::ExtensionMethods {
namespace {
// A TextTarget need not be a component, hence the dynamic cast; it also turns a null text into
// null, which covers the callers that do not test for it.
eng::Localize* LocalizeOf(eng::TextTarget* text) {
    auto* c = dynamic_cast<eng::Component*>(text);
    return c && c->gameObject() ? c->gameObject()->GetComponent<eng::Localize>() : nullptr;
}
} // namespace

void SetText(eng::TextTarget* text, std::string_view value) {
    if (text) text->SetText(std::string(value));
}

void SetText(eng::TextTarget* text, int value) { SetText(text, std::to_string(value)); }

void SetText(eng::TextTarget* text, float value) {
    char buf[64];
    // The output is not zero-terminated, so its length comes from the end pointer. 0.1f gives
    // "0.1", and 100000000.0f gives the shorter "1e+08".
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    SetText(text, std::string_view(buf, static_cast<size_t>(r.ptr - buf)));
}

void FancySetText(eng::TextTarget* text, std::string_view term) {
    eng::Localize* loc = LocalizeOf(text);
    if (!loc) return;
    // Without a translation the term shows as it is; bound all the same, so that a language that
    // has it shows its text after a change.
    loc->target = text;
    if (term.empty()) {
        // An empty term is unbound rather than set, so the old term cannot come back when the
        // language changes.
        loc->Unbind();
        text->SetText({});
        return;
    }
    loc->SetTerm(std::string(term));
}

void SpecialSetText(eng::TextTarget* text, std::string_view s, std::string_view a, std::string_view b,
                    std::string_view c, std::string_view d) {
    eng::Localize* loc = LocalizeOf(text);
    if (!loc) return;
    loc->target = text;
    loc->SetTerm(std::string(s), {std::string(a), std::string(b), std::string(c), std::string(d)});
}

void SetTextAlreadyLocalised(eng::TextTarget* text, std::string_view value) {
    if (!text) return;
    // Unbinding comes first, or the old term would still be bound and could replace this text at a
    // change of language.
    if (eng::Localize* loc = LocalizeOf(text)) loc->Unbind();
    text->SetText(std::string(value));
}

void SetX(eng::Transform* t, float x) { if (t) t->SetX(x); }
void SetY(eng::Transform* t, float y) { if (t) t->SetY(y); }
void SetZ(eng::Transform* t, float z) { if (t) t->SetZ(z); }
void SetLocalX(eng::Transform* t, float x) { if (t) t->SetLocalX(x); }
void SetLocalY(eng::Transform* t, float y) { if (t) t->SetLocalY(y); }

} // namespace tc::ExtensionMethods
