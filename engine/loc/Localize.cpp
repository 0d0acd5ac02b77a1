/*
 * Renders a term with its fill-ins and hands the string to a TextTarget. SetTerm, OnEnable and the
 * service's RefreshAll all end in OnLocalize, which starts from the stored Term each time, so
 * placeholders are still there after a language change.
 */
#include "engine/loc/Localize.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/loc/Localization.h"
#include "engine/loc/TextTarget.h"

namespace eng {
namespace {
void ReplaceAll(std::string& s, const std::string& from, const std::string& to) {
    // The search resumes behind the inserted text; otherwise replacing "{0}" by "{0}!" would never
    // end.
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size())) s.replace(at, from.size(), to);
}
} // namespace

std::string FillTerm(const Localization* service, const std::string& pattern, const std::vector<std::string>& fillIns) {
    auto tr = [&](const std::string& t) { return service ? service->Translate(t) : t; };
    std::string out = tr(pattern);
    for (size_t i = 0; i < fillIns.size(); ++i) {
        std::string placeholder = std::to_string(i);
        placeholder.insert(placeholder.begin(), '{');
        placeholder.push_back('}');
        // Untranslated, "{0} x{1}" with "Wood" and "3" gives "Wood x3". An empty fill-in removes
        // its placeholder without a lookup.
        ReplaceAll(out, placeholder, fillIns[i].empty() ? std::string() : tr(fillIns[i]));
    }
    return out;
}

TextTarget* Localize::Target() const {
    if (target) return target;
    return gameObject() ? gameObject()->GetComponent<TextTarget>() : nullptr;
}

Localization* Localize::Service() const { return gameObject() ? world().Service<Localization>() : nullptr; }

void Localize::SetTerm(std::string term, std::vector<std::string> fillIns) {
    Term = std::move(term);
    FinalTerm = Term;
    FillIns = std::move(fillIns);
    OnLocalize();
}

void Localize::Unbind() {
    Term.clear();
    FinalTerm.clear();
    FillIns.clear();
}

void Localize::EnsureRegistered() {
    if (registered_) return;
    if (Localization* s = Service()) {
        s->Register(this);
        // Set only once a service was found, so a later OnLocalize tries again.
        registered_ = true;
    }
}

void Localize::OnLocalize() {
    EnsureRegistered();
    if (Term.empty()) return;
    if (TextTarget* t = Target()) t->SetText(FillTerm(Service(), Term, FillIns));
}

void Localize::Awake() { EnsureRegistered(); }

void Localize::OnEnable() { OnLocalize(); }

} // namespace eng
