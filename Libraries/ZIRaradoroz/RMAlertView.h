#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/Object.h"
#include "ui/View.h"

class RMAlertViewDelegate {
public:
    virtual ~RMAlertViewDelegate() = default;
    virtual void alertViewClickedButtonAtIndex(class RMAlertView& /*alertView*/, int /*buttonIndex*/) {}
};

// An alert with a title, a message and buttons, shown in a window of its own as that window's
// first subview. It refuses to show while another alert is on screen.
class RMAlertView : public ui::View {
public:
    static std::shared_ptr<RMAlertView> make(const std::string& title, const std::string& message,
                                             const std::vector<std::string>& buttonTitles);

    std::string className() const override { return "RMAlertView"; }
    const std::string& title() const { return title_; }
    const std::string& message() const { return message_; }
    const std::vector<std::string>& buttonTitles() const { return buttonTitles_; }

    // Not owned. Any object may be named as the delegate; only an RMAlertViewDelegate hears taps.
    void setDelegate(std::weak_ptr<core::Object> delegate) { delegate_ = std::move(delegate); }
    std::shared_ptr<core::Object> delegate() const { return delegate_.lock(); }

    // YES when any window of the application has an alert as its first subview.
    static bool isUIAlertViewVisible();
    void show();
    bool isVisible() const { return window_ != nullptr; }
    // Dismisses, then tells the delegate.
    void tapButtonAtIndex(int index);

    void layoutSubviews() override;

private:
    RMAlertView() = default;

    std::string title_;
    std::string message_;
    std::vector<std::string> buttonTitles_;
    std::weak_ptr<core::Object> delegate_;
    std::shared_ptr<ui::Window> window_;
};
