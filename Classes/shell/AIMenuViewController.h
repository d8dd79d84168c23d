#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/NotificationCenter.h"
#include "gfx/Rect.h"
#include "shell/AIActivateBalanceInAppDelegate.h"
#include "shell/AIAppletBaseViewControllerDelegate.h"
#include "shell/AIAppletButton.h"
#include "shell/AIBaseViewController.h"
#include "shell/AIMobileBankWebViewControllerDelegate.h"
#include "shell/AISpringBoardDelegate.h"
#include "shell/AISpringBoardView.h"
#include "shell/AIWebViewControllerDelegate.h"
#include "shell/APAppletWrapper.h"
#include "shell/BizApplet.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/NavigationController.h"

class AIAppletTransitionViewController;

// The home screen and the owner of every applet: launches applets from the springboard's
// tiles and from "OpenApplet" (command URLs), one at a time, and is freed again when the root
// navigation controller reports that the applet has closed.
class AIMenuViewController : public AIBaseViewController,
                             public AISpringBoardDelegate,
                             public AIAppletBaseViewControllerDelegate,
                             public AIWebViewControllerDelegate,
                             public AIMobileBankWebViewControllerDelegate,
                             public AIActivateBalanceInAppDelegate {
public:
    static constexpr const char* kNavigationIdent = "MenuViewController";
    static constexpr const char* kNavigationInterface = "AINavigationViewController";

    AIMenuViewController();

    std::string className() const override { return "AIMenuViewController"; }
    void bindInterface(ui::InterfaceBindings& bindings) override;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

    // Applets.
    void didStartApplet(AIAppletButton& button) override;
    void handleOpenApplet(const core::Notification& notification);
    std::shared_ptr<APAppletWrapper> findAppletWithName(const std::string& name) const;
    void startApplet(const std::shared_ptr<APAppletWrapper>& applet);
    void trackEventOpenAppletWithClass(const std::string& className, bool classFound);
    void closeApplet() override;
    void popMobileBankViewController() override { closeApplet(); }
    void popToRoot();
    void popViewController() override;
    void appletDidComplete();
    void openMobileBankWithUrl(const std::string& address);
    void openMobileBankInWebViewWithUrl(const std::string& address);

    // Rates: asks the rate updater for the exchange rates when they are due. The currency side
    // installs the starter, since it sits above the shell.
    static void setCurrencyUpdateStarter(std::function<void()> starter);
    void startUpdatingCurrency();

    // Quick balance sits above the shell and installs what the menu asks of it.
    struct QuickBalanceHooks {
        // The start at load and at each return to the foreground.
        std::function<void()> start;
        std::function<bool()> isActivated;
        // The sign-in, pushed on the menu's navigation controller.
        std::function<void(const std::shared_ptr<ui::NavigationController>&)> signIn;
        // The mobile bank closed while quick balance is activated.
        std::function<void()> mobileBankClosed;
        // Whether the menu may offer the activation pop-up on its own now, and marking it offered.
        std::function<bool()> shouldOfferActivation;
        std::function<void()> activationOffered;
        // The activation pop-up over the given frame, reporting to the delegate.
        std::function<std::shared_ptr<ui::View>(const gfx::Rect&, std::weak_ptr<AIActivateBalanceInAppDelegate>)>
            makeActivationPopup;
    };
    static void setQuickBalanceHooks(QuickBalanceHooks hooks);
    void startBalanceInAppInitialization();
    bool isQuickBalanceActivated() const;
    void signIntoQuickBalance();
    // The card area asks for a new quick-balance sign-in.
    void reauthBalanceInApp() { signIntoQuickBalance(); }

    // The card area and the e-invoice badge sit above the shell: the interface file holds the
    // places they fill, and the campaign side installs what fills and connects them.
    struct CampaignHooks {
        // Once the view has loaded; the answer lives as long as the menu.
        std::function<std::shared_ptr<void>(AIMenuViewController&)> attach;
        // Shows or hides the badge for the quick-balance state and its e-invoice count.
        std::function<void(AIMenuViewController&)> updatedEInvoiceCount;
    };
    static void setCampaignHooks(CampaignHooks hooks);
    void updatedEInvoiceCount();
    const std::shared_ptr<ui::View>& campaignView() const { return campaignView_; }
    // What the attach hook answered.
    const std::shared_ptr<void>& campaignConnection() const { return campaignConnection_; }
    // The badge's place; hidden with the badge.
    const std::shared_ptr<ui::View>& eInvoiceLabel() const { return eInvoiceLabel_; }

    // The activation pop-up: offered once per start, and on the activation card's tap.
    void displayActivateBalacenInAppPopupIfNeeded();
    void showActivateBalancePopup();
    void shouldActivateBalanceInApp() override;
    void activateBalanceInAppViewClosed() override;
    const std::shared_ptr<ui::View>& biaPopupView() const { return biaPopupView_; }
    bool prefersStatusBarHidden() const override { return statusBarHidden_; }
    void triggerStatusBarUpdate();

    // Buttons.
    void didPressCallButton(ui::InterfaceObject& sender);
    void didPressInfoButton(ui::InterfaceObject& sender);
    void didPressEInvoiceButton(ui::InterfaceObject& sender);
    // The mobile-bank button: the bank's site in the app, sliding up.
    void didPressMobileBankButton(ui::InterfaceObject& sender);
    void trackOpenMobileBankUrl();
    void setupMobileBankButton();

    bool isAppletRunning() const { return appletRunning_; }
    bool isRunningMobileBankApplet() const { return runningMobileBankApplet_; }
    const BizApplet::Pages& applets() const { return applets_; }
    const std::shared_ptr<ui::Button>& mobileBankButton() const { return mobileBankButton_; }
    const std::shared_ptr<ui::Button>& callButton() const { return callButton_; }
    const std::shared_ptr<AISpringBoardView>& springBoardView() const { return springBoardView_; }

private:
    core::ObserverToken foregroundToken_;
    std::shared_ptr<AIAppletTransitionViewController> rootNavigationController() const;
    std::shared_ptr<ui::ViewController> createScreen(const std::string& className) const;
    void present(const std::shared_ptr<ui::ViewController>& controller);
    void openInBrowser(const std::string& address);
    // As openInBrowser; when no program takes the address, an alert says so.
    void openTellingFailure(const std::string& address);
    std::shared_ptr<ui::NavigationController> navigationWrapping(const std::shared_ptr<ui::ViewController>& screen);
    void startWebApplet(const std::shared_ptr<APAppletWrapper>& applet, int style);

    std::shared_ptr<AISpringBoardView> springBoardView_;
    std::shared_ptr<ui::ImageView> navbarViewImageView_;
    std::shared_ptr<ui::Button> callButton_;
    std::shared_ptr<ui::Button> mobileBankButton_;
    std::shared_ptr<ui::View> campaignView_;
    std::shared_ptr<ui::View> eInvoiceLabel_;
    std::shared_ptr<void> campaignConnection_;
    BizApplet::Pages applets_;
    bool appletRunning_ = false;
    bool runningMobileBankApplet_ = false;
    // A mobile-bank page asked for while an applet still closes opens once it has closed.
    std::optional<std::string> pendingMobileBankURL_;
    std::shared_ptr<ui::View> biaPopupView_;
    bool statusBarHidden_ = false;
    core::ObserverToken appletDidCompleteToken_;
    core::ObserverToken openAppletToken_;
};
