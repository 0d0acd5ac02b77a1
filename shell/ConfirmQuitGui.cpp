#include "shell/ConfirmQuitGui.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "presentation/FingerTappable.h"
#include "profile/SerialisationHelper.h"

namespace tc {

void ConfirmQuitGui::Awake() { madeInFrame_ = world().time.frameCount; }

void ConfirmQuitGui::Start() {
    if (FingerTappable* c = cancelButton.get()) c->OnTap.Add(this, [this](eng::Object*) { Cancel(); });
    if (FingerTappable* q = quitButton.get()) q->OnTap.Add(this, [this](eng::Object*) { ConfirmQuit(); });
}

void ConfirmQuitGui::Update() {
    // The press that opened the dialog is not the one that confirms it.
    if (world().time.frameCount == madeInFrame_) return;
    if (eng::Input::Of(world()).BackPressed()) ConfirmQuit();
}

void ConfirmQuitGui::Cancel() {
    if (!quitting_) world().Destroy(gameObject());
}

void ConfirmQuitGui::ConfirmQuit() {
    if (quitting_) return;
    quitting_ = true;
    SerialisationHelper::Store(world()).Save();
    // Logs "Quit Requested", saves once more on the way and ends the frame loop: the same way out as
    // the window's close button.
    if (eng::Platform* p = eng::Platform::Of(world())) p->Quit();
    else world().RequestQuit();
}

} // namespace tc
