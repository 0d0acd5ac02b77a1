#pragma once
#include "core/Containers.h"
#include "engine/core/Component.h"
#include "engine/core/World.h"

namespace tc {

class InBetweenVis;

// Dots in a link between two neighbouring pieces, one pitch apart.
inline constexpr int kLinkDots = 12;

// The pieces previews are built of: caps, middle pieces and the links between them, parked off
// the screen while they wait.
class ObjectPool : public eng::Component {
public:
    static constexpr int kInitialEach = 20;
    eng::Template horizontalLinkTemplate, verticalLinkTemplate, oneFaceTemplate, twoFaceTemplate;
    eng::Vec3 poolItemsPosition{300, 300, -5};

    void Start() override;
    eng::GameObject* GetOneFace();
    eng::GameObject* GetTwoFace();
    InBetweenVis* GetHorizontalInbetweenVis();
    InBetweenVis* GetVerticalInbetweenVis();
    void ReturnOneFace(eng::GameObject* sprite);
    void ReturnTwoFace(eng::GameObject* sprite);
    void ReturnHorizontalInbetweenVis(InBetweenVis* link);
    void ReturnVerticalInbetweenVis(InBetweenVis* link);

    int WaitingOneFaces() const { return oneFaceVisList.Count(); }
    int WaitingTwoFaces() const { return twoFaceVisList.Count(); }
    int WaitingHorizontalLinks() const { return horizontalInbetweenVisList.Count(); }
    int WaitingVerticalLinks() const { return verticalInbetweenVisList.Count(); }

private:
    eng::GameObject* Make(const eng::Template& templ, const char* fallbackName, bool link, bool horizontal);
    void Park(eng::GameObject* go);
    eng::GameObject* Take(ylQueue<eng::GameObject*>& q, const eng::Template& t, const char* name, const char* dryMessage);
    InBetweenVis* TakeLink(ylQueue<InBetweenVis*>& q, const eng::Template& t, bool horizontal, const char* dryMessage);

    ylQueue<InBetweenVis*> horizontalInbetweenVisList, verticalInbetweenVisList;
    ylQueue<eng::GameObject*> oneFaceVisList, twoFaceVisList;
    bool filled_ = false;
};

} // namespace tc
