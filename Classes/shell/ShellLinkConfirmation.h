#pragma once

#include <memory>
#include <string>

#include "core/URL.h"
#include "ui/AlertView.h"
#include "ui/AlertViewDelegate.h"

// Asks before a web page's tel: or sms: link leaves the app: "Call <number>?" or "Send an SMS to
// <number>?", with cancel and call (or send). The alert is its own delegate, so it lives as long
// as it is shown.
class ShellLinkConfirmation : public ui::AlertView, public ui::AlertViewDelegate {
public:
    static constexpr int kConfirmButtonIndex = 1;
    // The longest number shown; the page chooses it.
    static constexpr std::size_t kMaxShownLength = 64;

    static std::shared_ptr<ShellLinkConfirmation> ask(const core::URL& url);

    explicit ShellLinkConfirmation(core::URL url);
    std::string className() const override { return "ShellLinkConfirmation"; }
    const core::URL& url() const { return url_; }

    // The number or address of a tel: or sms: link, as a person reads it.
    static std::string recipientOf(const core::URL& url);

    void alertViewClickedButtonAtIndex(ui::AlertView& alertView, int buttonIndex) override;

private:
    core::URL url_;
};
