#pragma once

#include <memory>

#include "shell/AIBaseViewController.h"

// The roadside-assistance help text, presented modally from a screen of the applet, and the
// title and help button of those screens' bars.
class AssistanceHelpPage {
public:
    static constexpr const char* kTextKey = "AssistanceHelpKey";
    static void presentFrom(AIBaseViewController& screen);
    // A button on "btn_help.png" that runs `action`.
    static std::shared_ptr<ui::Button> helpButton(AIBaseViewController::Action action);
    static std::shared_ptr<ui::BarButtonItem> barButtonItem(AIBaseViewController::Action action);
    // The wizard's bar: the applet's title and, on the right, the help button that runs the
    // screen's didPressHelpButton for as long as the screen lives.
    template <class Screen>
    static void putTitleAndHelpButton(Screen& screen) {
        auto item = screen.navigationItem();
        item->setTitleView(AIBaseViewController::titleLabelWithText(titleText()));
        std::weak_ptr<core::Object> weak = screen.weak_from_this();
        item->setRightBarButtonItem(barButtonItem([weak] {
            auto strong = weak.lock();
            if (auto* self = dynamic_cast<Screen*>(strong.get())) self->didPressHelpButton(*self);
        }));
    }
    // The applet's title on its screens' bars.
    static std::string titleText();
};
