#pragma once
#include <vector>

#include "core/Event.h"
#include "data/EventArgs.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace eng {
class GameObject;
}

namespace tc {

class ScrollingListItem;
class SliderBar;

// A vertical list dragged by finger or wheel: a rubber band at its ends, coasting after a fling,
// a click as it passes, one item selected. The town's router hit-tests and calls in.
class ScrollingList : public eng::Component {
public:
    static constexpr float kBand = 15;
    std::vector<ScrollingListItem*> _listItems;
    float _nextFreeYSpace = 0;
    float _itemPadding = 1;
    // The list's y grows toward the later items: the top bound is the smallest allowed y.
    float _topBound = 0, _bottomBound = 0;
    float _bandedTopBound = 0, _bandedBottomBound = 0;
    eng::Vec2 _currentVelocity{};
    eng::Vec3 _startPosition{}; // offset of the first item; set in the scene
    float movementSinceLastRatchet = 0;
    float ratchetEvery = 25;
    eng::Vec3 _wholeListStartPosition{};
    ScrollingListItem* _selectedItem = nullptr;
    SliderBar* scrollSlider = nullptr;
    Event<EventArgs<ScrollingListItem*>> SelectedItemChanged;
    bool iPhoneStyle = true;

    ScrollingListItem* SelectedItem() const { return _selectedItem; }

    void Start() override;
    void LoadItems(const std::vector<ScrollingListItem*>& items, bool reseek);
    // A finger delta in screen pixels; dragSource tells a drag from the wheel and coasting.
    void MoveBy(float dx, float dy, bool dragSource);
    void DoSingleTick(bool up);
    void DragEnd();
    void FingerDown();
    // A tap on an object of the list; an object that is not one of its items is an error.
    void ItemPicked(eng::GameObject* hitObject);
    void SelectItem(ScrollingListItem* item);
    // Shows the selected item as not selected; it stays the selection.
    void Deselect();

    bool Coasting() const { return coasting_.Running(); }

private:
    void Move(float dx, float dy, float low, float high);
    void SliderMoved(int value);
    void AddRatchet(float amount);
    void Click();
    void SetY(float y);
    eng::Routine Coast();
    eng::RoutineHandle coasting_;
};

} // namespace tc
