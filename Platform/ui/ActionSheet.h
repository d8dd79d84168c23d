#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ui/ActionSheetDelegate.h"
#include "ui/Button.h"
#include "ui/View.h"

namespace ui {

enum class ActionSheetStyle { Automatic = -1, Default = 0, BlackTranslucent = 1, BlackOpaque = 2 };

// A panel that slides up from the bottom of the window over a dimmed backdrop: an optional
// title, a column of buttons (the destructive one red, the cancel one apart at the bottom)
// and any subviews added to it. A height set with setBounds before showing is kept, so custom
// content (a picker) fits; the buttons then sit at its bottom.
class ActionSheet : public View {
public:
    ActionSheet();
    ActionSheet(std::string title, std::weak_ptr<ActionSheetDelegate> delegate, const std::string& cancelButtonTitle,
                const std::string& destructiveButtonTitle, const std::vector<std::string>& otherButtonTitles);

    std::string className() const override { return "ActionSheet"; }

    const std::string& title() const { return title_; }
    void setTitle(std::string title);
    std::shared_ptr<ActionSheetDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<ActionSheetDelegate> delegate) { delegate_ = std::move(delegate); }
    ActionSheetStyle actionSheetStyle() const { return style_; }
    void setActionSheetStyle(ActionSheetStyle style);

    int addButtonWithTitle(const std::string& title);
    int numberOfButtons() const { return static_cast<int>(buttons_.size()); }
    std::string buttonTitleAtIndex(int index) const;
    std::shared_ptr<Button> buttonAtIndex(int index) const;
    int cancelButtonIndex() const { return cancelIndex_; }
    void setCancelButtonIndex(int index);
    int destructiveButtonIndex() const { return destructiveIndex_; }
    void setDestructiveButtonIndex(int index);
    int firstOtherButtonIndex() const;

    // Shown at the bottom of the view's window (or of the view when it has none).
    void showInView(const std::shared_ptr<View>& view);
    bool isVisible() const { return visible_; }
    void tapButtonAtIndex(int index);
    void dismissWithClickedButtonIndex(int index, bool animated);

    static std::vector<std::shared_ptr<ActionSheet>> visibleSheets();
    static void dismissAllWithoutNotifying();

    gfx::Size sizeThatFits(gfx::Size size) const override;
    void layoutSubviews() override;
    void drawRect(gfx::Context& context, const gfx::Rect& rect) override;

private:
    double buttonsHeight() const;
    double titleHeight() const;
    void applyButtonLooks();
    void finishDismissal(int index);
    std::shared_ptr<ActionSheet> self();

    std::string title_;
    std::weak_ptr<ActionSheetDelegate> delegate_;
    ActionSheetStyle style_ = ActionSheetStyle::Automatic;
    std::vector<std::shared_ptr<Button>> buttons_;
    int cancelIndex_ = -1;
    int destructiveIndex_ = -1;
    bool visible_ = false;
    bool dismissing_ = false;
    std::shared_ptr<View> backdrop_;
};

}  // namespace ui
