#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/Object.h"
#include "ui/AlertView.h"

// An alert that refuses to show while another alert is on screen.
class RMAlertView : public ui::AlertView {
public:
    static std::shared_ptr<RMAlertView> make(const std::string& title, const std::string& message,
                                             const std::vector<std::string>& buttonTitles);

    std::string className() const override { return "RMAlertView"; }
    std::vector<std::string> buttonTitles() const;

    // Not owned. Any object may be named as the delegate; one that is an alert delegate hears
    // the buttons.
    void setDelegate(std::weak_ptr<core::Object> delegate);
    std::shared_ptr<core::Object> delegate() const { return delegate_.lock(); }

    // YES when an alert is on screen.
    static bool isUIAlertViewVisible();
    void show();

private:
    RMAlertView(const std::string& title, const std::string& message, const std::vector<std::string>& buttonTitles);

    std::weak_ptr<core::Object> delegate_;
};
