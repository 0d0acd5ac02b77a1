#pragma once
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/loc/Localize.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/VectorText.h"
#include "tests/support/LayoutBox.h"

namespace tc::testing {

// A text that does not fit the box it is given, with where and what it is.
struct Misfit {
    std::string scene, path, term, language, text;
    std::string box;     // which box: "its rectangle", "its button", "the ribbon", "the panel", "clear of ..."
    std::string measure; // the text's size or extent against the box's
    Box drawn;           // where the text stands, in the world
    std::string Text() const {
        std::ostringstream s;
        s << scene << " " << path << " [" << language << "] term \"" << term << "\" text \"" << text << "\": outside "
          << box << ": " << measure;
        return s.str();
    }
};

inline std::string PathOf(const eng::GameObject* go) {
    std::string p = go->name();
    for (const eng::Transform* t = go->transform()->parent(); t; t = t->parent()) p = t->gameObject()->name() + "/" + p;
    return p;
}

// The boxes a text is laid out in, and whether it keeps to them, measured with the fonts it draws
// with:
// - a vector text with a text rectangle: its widest line no wider than the rectangle (it wraps only
//   between words, so one long word runs past it), and no taller than the rectangle when that has a
//   height;
// - a text on a button or a panel (a sliced sprite on its parent object): inside what that draws;
// - a screen's title: across no more than its ribbon;
// - every other text of a screen (an object holding a "Panel"): inside the panel, and clear of the
//   screen's other texts.
// Empty and invisible texts are left out, and so are texts in objects that are off.
class TextFit {
public:
    explicit TextFit(eng::World& world, std::string language) : world_(world), language_(std::move(language)) {}

    std::vector<Misfit> Check() {
        misfits_.clear();
        struct OnScreen {
            eng::TextDrawable* text;
            Box box;
        };
        std::vector<std::pair<const eng::GameObject*, std::vector<OnScreen>>> screens;
        for (eng::TextDrawable* t : world_.FindObjectsOfType<eng::TextDrawable>()) {
            if (!Shown(t)) continue;
            const Box drawn = Box::Of(t->bounds());
            if (auto* v = dynamic_cast<eng::VectorText*>(t); v && v->rectSize.x > 0) {
                const eng::Rect laid = v->Layout().box;
                if (laid.w > v->rectSize.x + kSlack)
                    Add(t, "its rectangle", Size("width", laid.w, v->rectSize.x));
                if (v->rectSize.y > 0 && laid.h > v->rectSize.y + kSlack)
                    Add(t, "its rectangle", Size("height", laid.h, v->rectSize.y));
            }
            eng::Transform* parent = t->transform()->parent();
            if (!parent) continue;
            if (auto* back = parent->gameObject()->GetComponent<eng::SlicedSprite>()) {
                const Box b = Box::Of(back->bounds());
                if (!drawn.Inside(b, kSlack)) Add(t, "its button or panel " + PathOf(parent->gameObject()), Extent(drawn, b));
            }
            if (t->gameObject()->name() == "Title")
                if (eng::GameObject* ribbon = Child(parent->gameObject(), "TitleRibbon")) {
                    const Box r = Box::Of(ribbon->GetComponent<eng::SpriteRenderer>()->bounds());
                    if (drawn.x0 < r.x0 - kSlack || drawn.x1 > r.x1 + kSlack) Add(t, "the title ribbon", Extent(drawn, r));
                    continue;
                }
            // The screen the text belongs to: the nearest object above it that holds a panel.
            for (eng::Transform* up = parent; up; up = up->parent()) {
                eng::GameObject* panel = Child(up->gameObject(), "Panel");
                if (!panel) continue;
                auto* art = panel->GetComponent<eng::SpriteRenderer>();
                if (!art) break;
                const Box p = Box::Of(art->bounds());
                if (!drawn.Inside(p, kSlack)) Add(t, "the panel of " + PathOf(up->gameObject()), Extent(drawn, p));
                auto it = screens.begin();
                while (it != screens.end() && it->first != up->gameObject()) ++it;
                if (it == screens.end()) it = screens.insert(screens.end(), {up->gameObject(), {}});
                it->second.push_back({t, drawn});
                break;
            }
        }
        for (auto& [screen, texts] : screens)
            for (size_t i = 0; i < texts.size(); ++i)
                for (size_t j = i + 1; j < texts.size(); ++j)
                    if (texts[i].box.Overlaps(texts[j].box, kOverlapSlack))
                        Add(texts[i].text, "clear of " + PathOf(texts[j].text->gameObject()) + " \"" + texts[j].text->text() + "\"",
                            texts[i].box.Text() + " runs into " + texts[j].box.Text());
        return misfits_;
    }

    static std::string Report(const std::vector<Misfit>& misfits) {
        std::string s;
        for (const Misfit& m : misfits) s += "\n  " + m.Text();
        return s;
    }

private:
    static constexpr float kSlack = 0.01f;
    static constexpr float kOverlapSlack = 0.2f;

    static bool Shown(eng::TextDrawable* t) {
        if (!t->gameObject()->activeInHierarchy() || !t->enabled() || t->IsDestroyPending()) return false;
        bool blank = true;
        for (char c : t->text()) blank = blank && (c == ' ' || c == '\n');
        if (blank) return false;
        if (auto* v = dynamic_cast<eng::VectorText*>(t)) return v->color.a > 0;
        if (auto* m = dynamic_cast<eng::TextMesh*>(t)) return m->color.a > 0 || m->color2.a > 0;
        return true;
    }
    static eng::GameObject* Child(eng::GameObject* go, const std::string& name) {
        for (eng::Transform* c : go->transform()->children())
            if (c->gameObject()->name() == name && c->gameObject()->activeInHierarchy()) return c->gameObject();
        return nullptr;
    }
    static std::string Size(const char* what, float text, float box) {
        std::ostringstream s;
        s << what << " " << text << " in " << box;
        return s.str();
    }
    static std::string Extent(const Box& text, const Box& box) { return text.Text() + " in " + box.Text(); }

    void Add(eng::TextDrawable* t, std::string box, std::string measure) {
        auto* loc = t->gameObject()->GetComponent<eng::Localize>();
        misfits_.push_back({world_.sceneName(), PathOf(t->gameObject()), loc && !loc->Term.empty() ? loc->Term : "-", language_,
                            t->text(), std::move(box), std::move(measure), Box::Of(t->bounds())});
    }

    eng::World& world_;
    std::string language_;
    std::vector<Misfit> misfits_;
};

} // namespace tc::testing
