#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace eng {

class Localization;
class TextTarget;

// Binds a text on the same object to a term: the text shows the term's translation (or the term
// itself when it has none), with "{0}".."{3}" filled from the fill-in terms, and shows it again when
// the language changes.
class Localize : public Component {
public:
    std::string Term;
    std::string FinalTerm;
    std::vector<std::string> FillIns; // terms (or plain texts) for "{0}" to "{3}"
    // The text it drives; when not set, the first TextTarget on the object.
    TextTarget* target = nullptr;

    // Binds to a term and renders it at once.
    void SetTerm(std::string term, std::vector<std::string> fillIns = {});
    // Stops following a term: the text stays as it is now.
    void Unbind();
    // Renders the bound term into the text; nothing when no term is bound.
    void OnLocalize();

    TextTarget* Target() const;
    Localization* Service() const;

    void Awake() override;
    void OnEnable() override;

private:
    void EnsureRegistered();
    bool registered_ = false;
};

// The translation of pattern with every "{i}" replaced by the text of fill-in i, in order; a part
// without a translation stands as given.
std::string FillTerm(const Localization* service, const std::string& pattern, const std::vector<std::string>& fillIns);

} // namespace eng
