#include "RMAlertView.h"

#include "core/Log.h"
#include "helpers/RMFrameworkLog.h"
#include "ui/Application.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/Screen.h"
#include "ui/Window.h"

namespace {
constexpr double kWidth = 284;
constexpr double kButtonHeight = 44;
}  // namespace

std::shared_ptr<RMAlertView> RMAlertView::make(const std::string& title, const std::string& message,
                                               const std::vector<std::string>& buttonTitles) {
    std::shared_ptr<RMAlertView> alert(new RMAlertView());
    alert->title_ = title;
    alert->message_ = message;
    alert->buttonTitles_ = buttonTitles;
    alert->setBackgroundColor(gfx::Color(0.95, 0.95, 0.95, 1.0));
    alert->layer().setCornerRadius(10);
    for (const auto& text : {title, message}) {
        auto label = std::make_shared<ui::Label>();
        label->setText(text);
        label->setNumberOfLines(0);
        label->setTextAlignment(gfx::TextAlignment::Center);
        alert->addSubview(label);
    }
    for (size_t i = 0; i < buttonTitles.size(); ++i) {
        auto button = std::make_shared<ui::Button>();
        button->setTitle(buttonTitles[i]);
        std::weak_ptr<RMAlertView> weak = alert;
        button->addAction(ui::TouchUpInside, [weak, i](ui::Control&) {
            if (auto alert = weak.lock()) alert->tapButtonAtIndex(static_cast<int>(i));
        });
        alert->addSubview(button);
    }
    return alert;
}

bool RMAlertView::isUIAlertViewVisible() {
    for (const auto& window : ui::Application::shared().windows()) {
        const auto& subviews = window->subviews();
        if (!subviews.empty() && std::dynamic_pointer_cast<RMAlertView>(subviews.front())) return true;
    }
    return false;
}

void RMAlertView::show() {
    if (isUIAlertViewVisible()) {
        rmFrameworkLog("-[RMAlertView show]", __LINE__, "Already showing UIAlertView");
        return;
    }
    const gfx::Rect screen = ui::Screen::main().bounds();
    window_ = std::make_shared<ui::Window>(screen);
    const double height = 120 + kButtonHeight;
    setFrame(gfx::Rect((screen.size.width - kWidth) / 2, (screen.size.height - height) / 2, kWidth, height));
    window_->addSubview(std::static_pointer_cast<ui::View>(shared_from_this()));
    ui::Application::shared().addWindow(window_);
    setNeedsLayout();
}

void RMAlertView::tapButtonAtIndex(int index) {
    const auto keepAlive = shared_from_this();
    if (window_) {
        removeFromSuperview();
        ui::Application::shared().removeWindow(*window_);
        window_.reset();
    }
    if (auto delegate = std::dynamic_pointer_cast<RMAlertViewDelegate>(delegate_.lock()))
        delegate->alertViewClickedButtonAtIndex(*this, index);
}

void RMAlertView::layoutSubviews() {
    const auto& views = subviews();
    const double width = bounds().size.width;
    if (views.size() >= 2) {
        views[0]->setFrame(gfx::Rect(12, 12, width - 24, 24));
        views[1]->setFrame(gfx::Rect(12, 40, width - 24, 64));
    }
    const size_t buttons = views.size() > 2 ? views.size() - 2 : 0;
    for (size_t i = 0; i < buttons; ++i) {
        const double buttonWidth = width / static_cast<double>(buttons);
        views[2 + i]->setFrame(gfx::Rect(buttonWidth * static_cast<double>(i), bounds().size.height - kButtonHeight,
                                         buttonWidth, kButtonHeight));
    }
}
