/*
 * Moves a whole column of items by shifting the list's own transform between bounds that LoadItems
 * works out from the item heights. Drags, wheel ticks and coasting all pass through Move, which
 * clamps, clicks, remembers the last delta and sets the slider; the slider's own changes come back
 * through SliderMoved. DragEnd either springs the list back to a bound or starts Coast from the
 * remembered delta, and FingerDown stops that coasting. Selection is separate and announces each
 * change through SelectedItemChanged.
 */
#include "presentation/ScrollingList.h"

#include <cmath>
#include <stdexcept>

#include "core/Helpers.h"
#include "core/ObjectBroker.h"
#include "engine/core/GameObject.h"
#include "engine/core/Tween.h"
#include "engine/render/DrawList.h"
#include "presentation/OverworldJukebox.h"
#include "presentation/ScrollingListItem.h"
#include "presentation/Slider.h"

namespace tc {

void ScrollingList::Start() {
    // A load with reseek returns the list to this position, so Start has to run before one.
    _wholeListStartPosition = transform()->position();
    if (scrollSlider)
        scrollSlider->ProgressUpdated.Add(this, [this](eng::Object*, const EventArgs<int>& e) { SliderMoved(e.TheValue()); });
}

void ScrollingList::LoadItems(const std::vector<ScrollingListItem*>& items, bool reseek) {
    if (reseek) transform()->SetPosition(_wholeListStartPosition);
    _listItems = items;
    eng::Vec3 at = transform()->position();
    float next = at.y + _startPosition.y;
    for (ScrollingListItem* item : _listItems) {
        item->transform()->SetParent(transform());
        item->transform()->SetPosition({at.x, next, at.z - 0.1f});
        next -= item->GetYSize() + _itemPadding;
    }
    _nextFreeYSpace = next;
    // For a list at y 0 with no start offset and two items of height 10, next ends at -22 and the
    // bottom bound is 21: both heights and the one gap between them.
    _bottomBound = -next - _itemPadding;
    _topBound = at.y;
    _bandedTopBound = _topBound - kBand;
    _bandedBottomBound = _bottomBound + kBand;
}

void ScrollingList::MoveBy(float dx, float dy, bool dragSource) {
    if (dragSource && !iPhoneStyle) return;
    if (iPhoneStyle) Move(dx, dy, _bandedTopBound, _bandedBottomBound);
    else Move(dx, dy, _topBound, _bottomBound);
}

void ScrollingList::Move(float dx, float dy, float low, float high) {
    float height = eng::DrawList::Of(world()).screenSize.y;
    if (height <= 0) return;
    float y = transform()->position().y;
    // Scaled by screen height, so a drag over the same share of the screen moves the list equally
    // far at any resolution. At a height of 740, 100 pixels move it 34 units.
    float newY = Helpers::Clamp(y + dy * 0.34f * 740.0f / height, low, high);
    movementSinceLastRatchet += std::fabs(newY - y);
    if (iPhoneStyle && movementSinceLastRatchet > ratchetEvery) {
        movementSinceLastRatchet = 0;
        Click();
    }
    SetY(newY);
    _currentVelocity = {dx, dy};
    if (scrollSlider && _bottomBound != _topBound)
        scrollSlider->InitialiseToPosition(
            Helpers::RoundToInt((_topBound - newY) / (_bottomBound - _topBound) * 100.0f + 100.0f));
}

void ScrollingList::SliderMoved(int value) {
    SetY(_bottomBound + (_topBound - _bottomBound) * Helpers::Clamp01(static_cast<float>(value) / 100.0f));
    // A fixed amount per slider change: at 25 per click, the fifth change clicks if nothing else
    // has added movement.
    AddRatchet(6);
}

void ScrollingList::AddRatchet(float amount) {
    movementSinceLastRatchet += amount;
    if (movementSinceLastRatchet > ratchetEvery) {
        movementSinceLastRatchet = 0;
        Click();
    }
}

void ScrollingList::Click() {
    if (auto jukebox = ObjectBroker::Find<OverworldJukebox>(world())) jukebox->PlayListRatchet();
}

void ScrollingList::SetY(float y) {
    eng::Vec3 p = transform()->position();
    transform()->SetPosition({p.x, y, p.z});
}

void ScrollingList::DoSingleTick(bool up) {
    eng::Vec3 before = transform()->position();
    MoveBy(0, up ? -40.0f : 40.0f, false);
    eng::Vec3 d = transform()->position() - before;
    // A tick against the end is clamped to no movement and stays silent.
    if (d.x * d.x + d.y * d.y + d.z * d.z >= 1e-10f) Click();
}

void ScrollingList::DragEnd() {
    eng::Vec3 p = transform()->position();
    if (p.y < _topBound) {
        eng::Tween::MoveTo(gameObject(), {p.x, _topBound, p.z}, {.time = 0.25f});
    } else if (p.y > _bottomBound) {
        eng::Tween::MoveTo(gameObject(), {p.x, _bottomBound, p.z}, {.time = 0.25f});
    } else {
        // Stops an earlier coast first, so that two never move the list at once.
        coasting_.Stop();
        coasting_ = StartRoutine(Coast());
    }
}

eng::Routine ScrollingList::Coast() {
    for (;;) {
        // Decays per frame, not per second: a delta of 10 falls below 0.2 after 47 frames. Move
        // stores the reduced value back, and the unbanded bounds keep a coast from running into
        // the rubber band.
        _currentVelocity = _currentVelocity * 0.92f;
        if (std::fabs(_currentVelocity.y) < 0.2f) co_return;
        Move(_currentVelocity.x, _currentVelocity.y, _topBound, _bottomBound);
        co_await eng::NextFrame{};
    }
}

void ScrollingList::FingerDown() { coasting_.Stop(); }

void ScrollingList::ItemPicked(eng::GameObject* hitObject) {
    ScrollingListItem* item = hitObject ? hitObject->GetComponent<ScrollingListItem>() : nullptr;
    for (ScrollingListItem* mine : _listItems) {
        if (item && mine == item) {
            SelectItem(item);
            return;
        }
    }
    throw std::runtime_error((hitObject ? hitObject->name() : std::string("null")) + "is not in this list");
}

void ScrollingList::SelectItem(ScrollingListItem* item) {
    if (_selectedItem) _selectedItem->Deselect();
    _selectedItem = item;
    if (item) item->Select();
    // Raised for a null item as well, which is how listeners learn that the selection was cleared.
    SelectedItemChanged.Raise(this, item);
}

void ScrollingList::Deselect() {
    if (_selectedItem) _selectedItem->Deselect();
}

} // namespace tc
