#pragma once

#include <memory>
#include <string>
#include <vector>

#include "shell/AIMenuWallCell.h"
#include "shell/AIMenuWallCellDelegate.h"
#include "shell/AISpringBoardDelegate.h"
#include "shell/AIWallView.h"
#include "shell/AIWallViewDelegate.h"
#include "shell/BizApplet.h"
#include "ui/View.h"

// The menu's paged grid of applet tiles: a wall with one page per registry page, shown in
// ascending page number.
class AISpringBoardView : public ui::View, public AIWallViewDelegate, public AIMenuWallCellDelegate {
public:
    static constexpr int kPageWidth = 320;
    static constexpr int kPagePadding = 5;

    AISpringBoardView() = default;
    explicit AISpringBoardView(const gfx::Rect& frame) : ui::View(frame) {}

    std::string className() const override { return "AISpringBoardView"; }
    void awakeFromInterface() override;

    // Creates the wall once, filling the springboard.
    void makeWallView();
    const std::shared_ptr<AIWallView>& appletWallView() const { return appletWallView_; }

    std::shared_ptr<AISpringBoardDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<AISpringBoardDelegate>& delegate) { delegate_ = delegate; }
    const BizApplet::Pages& appletWrapperDict() const { return appletWrapperDict_; }
    void setAppletWrapperDict(BizApplet::Pages pages);
    const std::vector<std::string>& appletWrapperKeys() const { return appletWrapperKeys_; }

    // Puts every tile of the live pages on its grid place.
    void layoutButtons();

    int widthForPagesInWallView(AIWallView& wall) override;
    int paddingForPagesInWallView(AIWallView& wall) override;
    int numberOfPagesInWallView(AIWallView& wall) override;
    std::shared_ptr<AIWallViewCell> wallViewViewForIndexReusingView(AIWallView& wall, int index,
                                                                   const std::shared_ptr<AIWallViewCell>& reusingView) override;

    void buttonTouchedUpInside(AIAppletButton& button) override;

    // The page keys in ascending page number ("AppletsPage2Key" before "AppletsPage10Key").
    static std::vector<std::string> sortedPageKeys(const BizApplet::Pages& pages);

private:
    std::shared_ptr<AIWallView> appletWallView_;
    std::weak_ptr<AISpringBoardDelegate> delegate_;
    BizApplet::Pages appletWrapperDict_;
    std::vector<std::string> appletWrapperKeys_;
};
