#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/AlertViewDelegate.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/TextField.h"
#include "ui/View.h"

namespace ui {

enum class AlertViewStyle { Default = 0, SecureTextInput = 1, PlainTextInput = 2, LoginAndPasswordInput = 3 };

// A modal box above the key window's content, over a dimmed backdrop: a title, a message,
// text fields for the input styles, and buttons (the cancel button first when given). Several
// can be shown at once; the last shown is on top. An alert without buttons stays until it is
// dismissed in code. Subviews added to it are placed in its own coordinates.
class AlertView : public View {
public:
    static constexpr double kWidth = 288;

    AlertView();
    AlertView(std::string title, std::string message, std::weak_ptr<AlertViewDelegate> delegate,
              std::optional<std::string> cancelButtonTitle, const std::vector<std::string>& otherButtonTitles);

    std::string className() const override { return "AlertView"; }

    const std::string& title() const { return title_; }
    void setTitle(std::string title);
    const std::string& message() const { return message_; }
    void setMessage(std::string message);
    std::shared_ptr<AlertViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<AlertViewDelegate> delegate) { delegate_ = std::move(delegate); }
    AlertViewStyle alertViewStyle() const { return style_; }
    void setAlertViewStyle(AlertViewStyle style);
    // The fields of the input styles; none for an index the style does not have.
    std::shared_ptr<TextField> textFieldAtIndex(std::size_t index) const;

    // Returns the new button's index.
    int addButtonWithTitle(const std::string& title);
    int numberOfButtons() const { return static_cast<int>(buttons_.size()); }
    std::string buttonTitleAtIndex(int index) const;
    int cancelButtonIndex() const { return cancelIndex_; }
    void setCancelButtonIndex(int index) { cancelIndex_ = index; }
    int firstOtherButtonIndex() const;
    // The button views, for drivers.
    std::shared_ptr<Button> buttonAtIndex(int index) const;

    void show();
    bool isVisible() const { return visible_; }
    // What a tap on a button does: clicked, will dismiss, did dismiss.
    void tapButtonAtIndex(int index);
    // Dismisses as if the button were tapped, without clicked.
    void dismissWithClickedButtonIndex(int index, bool animated);

    // The alerts on screen, oldest first.
    static std::vector<std::shared_ptr<AlertView>> visibleAlerts();
    // Takes every alert off screen without telling delegates (between tests).
    static void dismissAllWithoutNotifying();

    void layoutSubviews() override;
    gfx::Size sizeThatFits(gfx::Size size) const override;
    void drawRect(gfx::Context& context, const gfx::Rect& rect) override;
    core::Result<void> setProperty(const std::string& name, const core::Value& value) override;

private:
    struct Metrics {
        double titleHeight = 0;
        double messageHeight = 0;
        double fieldsTop = 0;
        double buttonsTop = 0;
        double height = 0;
        bool sideBySide = false;
    };
    Metrics measure() const;
    void rebuildFields();
    void finishDismissal(int index);
    std::shared_ptr<AlertView> self();

    std::string title_;
    std::string message_;
    std::weak_ptr<AlertViewDelegate> delegate_;
    AlertViewStyle style_ = AlertViewStyle::Default;
    std::vector<std::shared_ptr<Button>> buttons_;
    std::vector<std::shared_ptr<TextField>> fields_;
    int cancelIndex_ = -1;
    bool visible_ = false;
    bool dismissing_ = false;
    std::shared_ptr<View> backdrop_;
};

}  // namespace ui
