#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Decimal.h"
#include "gfx/Image.h"
#include "shell/AIBaseViewControllerDelegate.h"
#include "ui/ActivityIndicatorView.h"
#include "ui/BarButtonItem.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/NavigationItem.h"
#include "ui/ViewController.h"

// The base of nearly every screen: the navigation path used for usage tracking, the standard
// bar buttons and title label, a spinner in the navigation bar, the amount layout, tab-like
// button rows, and the outlet collections whose images are stretched when the view loads.
//
// A navigation path is "/"-separated screen idents: a screen presented or pushed by a base
// screen gets the presenter's path, "/" and the presenter's ident ("(null)" when it has none).
class AIBaseViewController : public ui::ViewController {
public:
    using Action = std::function<void()>;
    // Formats an amount for the amount layout; empty text shows "0,00".
    using AmountFormatter = std::function<std::string(const std::optional<core::Decimal>&)>;

    AIBaseViewController() = default;
    explicit AIBaseViewController(std::string interfaceName) : ui::ViewController(std::move(interfaceName)) {}

    std::string className() const override { return "AIBaseViewController"; }
    void bindInterface(ui::InterfaceBindings& bindings) override;

    std::shared_ptr<AIBaseViewControllerDelegate> baseDelegate() const { return baseDelegate_.lock(); }
    void setBaseDelegate(const std::shared_ptr<AIBaseViewControllerDelegate>& delegate) { baseDelegate_ = delegate; }
    const std::shared_ptr<ui::ActivityIndicatorView>& baseActivityIndicator() const { return baseActivityIndicator_; }
    // nullopt until whoever presents or pushes the screen sets it.
    const std::optional<std::string>& navigationPath() const { return navigationPath_; }
    void setNavigationPath(std::optional<std::string> path) { navigationPath_ = std::move(path); }
    // nullopt until the screen names itself.
    const std::optional<std::string>& navigationIdent() const { return navigationIdent_; }
    void setNavigationIdent(std::optional<std::string> ident) { navigationIdent_ = std::move(ident); }
    // The path a screen reached from this one gets.
    std::string navigationPathForNextScreen() const;
    // The path for a screen reached from `source`; "/(null)" without a source.
    static std::string navigationPathFromSource(const AIBaseViewController* source);

    std::vector<std::shared_ptr<ui::Button>>& stretchButtonImageCollection() { return stretchButtons_; }
    std::vector<std::shared_ptr<ui::Button>>& stretchHighlightedButtonImageCollection() { return stretchHighlighted_; }
    std::vector<std::shared_ptr<ui::Button>>& stretchSelectedButtonImageCollection() { return stretchSelected_; }
    std::vector<std::shared_ptr<ui::Label>>& uiLabelChangeFontCollection() { return changeFontLabels_; }
    std::vector<std::shared_ptr<ui::ImageView>>& uiImageViewStretchImageCollection() { return stretchImageViews_; }
    std::vector<std::shared_ptr<ui::Button>>& uiButtonLabelSizeToFitCollection() { return sizeToFitButtons_; }

    // Gives a base screen (or the base-screen top of a navigation controller) its path, then presents.
    void presentModalViewController(const std::shared_ptr<ui::ViewController>& controller, bool animated);

    // White bold 20-point title for a navigation item's title view, sized to its text within 300 × 44.
    static std::shared_ptr<ui::Label> titleLabelWithText(const std::optional<std::string>& text);
    std::shared_ptr<ui::BarButtonItem> homeBarButtonItem();
    std::shared_ptr<ui::BarButtonItem> closeBarButtonItem();
    std::shared_ptr<ui::BarButtonItem> closeBarButtonItemWithImage(std::shared_ptr<gfx::Image> image);
    std::shared_ptr<ui::BarButtonItem> backBarButtonItem();
    std::shared_ptr<ui::BarButtonItem> backBarButtonItemWithImage(std::shared_ptr<gfx::Image> image);
    static std::shared_ptr<ui::BarButtonItem> barButtonItemWithTitle(const std::string& title,
                                                                     std::shared_ptr<gfx::Image> backgroundImage,
                                                                     Action action, bool autoAdjustWidth);
    static std::shared_ptr<ui::BarButtonItem> barButtonItemWithTitle(const std::string& title,
                                                                     std::shared_ptr<gfx::Image> backgroundImage,
                                                                     Action action);
    static std::shared_ptr<ui::BarButtonItem> barButtonItemWithImage(std::shared_ptr<gfx::Image> image,
                                                                     std::shared_ptr<gfx::Image> backgroundImage,
                                                                     Action action);
    // The button a bar button item of these factories shows.
    static std::shared_ptr<ui::Button> buttonOfItem(const ui::BarButtonItem& item);

    void showLoadingSpinner(bool show, ui::NavigationItem& navigationItem);

    // Lays the amount and the label in front of it out so that the pair ends at the amount
    // label's current right edge, 6 points apart.
    void formatAmountLabel(ui::Label& amountLabel, ui::Label& preLabel, const std::optional<core::Decimal>& amount,
                           double maxWidth);
    static void setAmountFormatter(AmountFormatter formatter);

    virtual void didPressBackButton(ui::InterfaceObject& sender);
    virtual void didPressCloseButton(ui::InterfaceObject& sender);

    // A selected tab button cannot be tapped again.
    static void setSegmentedButton(ui::Button& button, bool selected);
    static void setSegmentedButtonActive(ui::Button& button, const std::vector<std::shared_ptr<ui::Button>>& buttons);

    void stretchButtonImages();
    void stretchHighlightedButtonImages();
    void stretchSelectedButtonImages();
    void stretchImages();
    void sizeToFitButtonLabels();

    void viewDidLoad() override;
    void viewDidUnload() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

protected:
    // A callable that runs a member of this screen for as long as the screen lives.
    Action weakAction(void (AIBaseViewController::*method)(ui::InterfaceObject&));

private:
    std::weak_ptr<AIBaseViewControllerDelegate> baseDelegate_;
    std::shared_ptr<ui::ActivityIndicatorView> baseActivityIndicator_;
    std::optional<std::string> navigationPath_;
    std::optional<std::string> navigationIdent_;
    std::vector<std::shared_ptr<ui::Button>> stretchButtons_;
    std::vector<std::shared_ptr<ui::Button>> stretchHighlighted_;
    std::vector<std::shared_ptr<ui::Button>> stretchSelected_;
    std::vector<std::shared_ptr<ui::Label>> changeFontLabels_;
    std::vector<std::shared_ptr<ui::ImageView>> stretchImageViews_;
    std::vector<std::shared_ptr<ui::Button>> sizeToFitButtons_;
};
