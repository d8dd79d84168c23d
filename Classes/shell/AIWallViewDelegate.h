#pragma once

#include <memory>

class AIWallView;
class AIWallViewCell;
namespace ui {
class ScrollView;
}

// The data source and listener of a wall. The wall asks offers() before every operation, the
// required ones included: without the count, width or padding it stays empty, and without
// cards it shows placeholders.
class AIWallViewDelegate {
public:
    enum class Operation {
        WidthForPages,
        PaddingForPages,
        NumberOfPages,
        ViewForIndex,
        ScrollViewWillBeginDragging,
        DidSelectView,
        SelectedIndexChanged,
        ShouldRemoveObject,
    };

    virtual ~AIWallViewDelegate() = default;

    // Required.
    virtual int widthForPagesInWallView(AIWallView& wall) = 0;
    virtual int paddingForPagesInWallView(AIWallView& wall) = 0;
    virtual int numberOfPagesInWallView(AIWallView& wall) = 0;
    // The card for a page; `reusingView` is a live card to reconfigure and return, or null.
    virtual std::shared_ptr<AIWallViewCell> wallViewViewForIndexReusingView(AIWallView& wall, int index,
                                                                           const std::shared_ptr<AIWallViewCell>& reusingView) = 0;

    // Optional.
    virtual void wallViewScrollViewWillBeginDragging(AIWallView&, ui::ScrollView&) {}
    virtual void wallViewDidSelectViewAtIndex(AIWallView&, AIWallViewCell&, int) {}
    virtual void wallViewSelectedIndexChanged(AIWallView&, int) {}
    // YES lets the wall remove the page, which the delegate has already removed from its data.
    virtual bool wallViewShouldRemoveObjectAtIndex(AIWallView&, int) { return false; }

    // The required operations are offered, the optional ones not, unless overridden.
    virtual bool offers(Operation operation) const {
        switch (operation) {
        case Operation::WidthForPages:
        case Operation::PaddingForPages:
        case Operation::NumberOfPages:
        case Operation::ViewForIndex:
            return true;
        default:
            return false;
        }
    }
};
