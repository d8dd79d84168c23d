#pragma once

#include <memory>
#include <vector>

#include "gfx/Rect.h"
#include "shell/AIAppletButton.h"
#include "shell/AIMenuWallCellDelegate.h"
#include "shell/AIWallViewCell.h"
#include "shell/APAppletWrapper.h"

// One springboard page: up to nine tiles in rows of three.
class AIMenuWallCell : public AIWallViewCell {
public:
    static constexpr int kColumns = 3;
    static constexpr double kWidth = 320;
    static constexpr double kHeight = 223;

    AIMenuWallCell();
    explicit AIMenuWallCell(const std::shared_ptr<AIMenuWallCellDelegate>& delegate);

    std::string className() const override { return "AIMenuWallCell"; }

    // The frame of tile `index` (from 0) of a page, in the page's coordinates.
    static gfx::Rect gridFrameForIndex(int index);

    std::shared_ptr<AIMenuWallCellDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<AIMenuWallCellDelegate>& delegate) { delegate_ = delegate; }
    const std::vector<std::shared_ptr<APAppletWrapper>>& appletWrapperArray() const { return appletWrappers_; }
    // Replaces the page's tiles by tiles for these applets.
    void setAppletWrapperArray(std::vector<std::shared_ptr<APAppletWrapper>> applets);
    const std::vector<std::shared_ptr<AIAppletButton>>& appletButtonArray() const { return buttons_; }

    void buttonTouchedUpInside(AIAppletButton& button);

private:
    void prepareCell();
    void refreshButtonsInCell();

    std::weak_ptr<AIMenuWallCellDelegate> delegate_;
    std::vector<std::shared_ptr<APAppletWrapper>> appletWrappers_;
    std::vector<std::shared_ptr<AIAppletButton>> buttons_;
};
