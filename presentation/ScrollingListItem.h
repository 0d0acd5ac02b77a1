#pragma once
#include "engine/core/Component.h"

namespace tc {

// An entry of a ScrollingList: it knows its height and how to look (de)selected.
class ScrollingListItem : public eng::Component {
public:
    virtual float GetYSize() = 0;
    virtual void Select() = 0;
    virtual void Deselect() = 0;
};

} // namespace tc
