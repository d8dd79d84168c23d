#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "messaging/MailComposeViewControllerDelegate.h"
#include "persons/APPerson.h"
#include "persons/FacebookLoginButton.h"
#include "shell/AIActivateBalanceInAppDelegate.h"
#include "shell/AIAppletBaseViewController.h"
#include "ui/Label.h"
#include "ui/TableView.h"
#include "ui/TableViewDataSource.h"
#include "ui/TableViewDelegate.h"

// The information tile's applet: a grouped table with the app's version, the user's own
// profile, the Facebook connection, the language, terms and privacy, quick balance, the SMS
// services, a mail to customer support and the bank's other apps. Rows are recognised by
// their localized titles.
class AIInformationViewController : public AIAppletBaseViewController,
                                    public ui::TableViewDataSource,
                                    public ui::TableViewDelegate,
                                    public messaging::MailComposeViewControllerDelegate,
                                    public AIActivateBalanceInAppDelegate {
public:
    static constexpr const char* kNavigationIdent = "Informasjon";
    static constexpr const char* kSystemLanguageCode = "system";
    // Reached by class name: it lives in the quick-balance folder.
    static constexpr const char* kBalanceInAppMenuClass = "AIBalanceInAppMenuViewController";

    // How a row shows.
    struct RowLook {
        std::string detail;
        bool disclosure = false;
        bool selectable = false;
    };

    AIInformationViewController();

    std::string className() const override { return "AIInformationViewController"; }
    void bindInterface(ui::InterfaceBindings& bindings) override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

    void setupLanguageSelection();
    // The title key of a row title; empty for none.
    static std::string rowKeyForTitle(const std::string& title);
    RowLook lookOfRow(const std::string& rowKey) const;
    // "<CFBundleVersion> (BN<CFBuildNumber>)".
    static std::string versionText();
    std::string currentLanguageName() const;

    // The quick-balance activation's delegate operations.
    void shouldActivateBalanceInApp() override;
    void didFinishBalanceInAppActivation() override {}
    void startMoreApps();

    void mailComposeControllerDidFinishWithResult(messaging::MailComposeViewController& controller,
                                                  messaging::MailComposeResult result,
                                                  const std::optional<core::Error>& error) override;

    std::size_t numberOfSectionsInTableView(ui::TableView& table) override;
    std::size_t tableViewNumberOfRowsInSection(ui::TableView& table, std::size_t section) override;
    std::shared_ptr<ui::TableViewCell> tableViewCellForRowAtIndexPath(ui::TableView& table, ui::IndexPath indexPath) override;
    std::optional<double> tableViewHeightForRowAtIndexPath(ui::TableView&, ui::IndexPath) override;
    std::optional<double> tableViewHeightForHeaderInSection(ui::TableView&, std::size_t) override;
    std::shared_ptr<ui::View> tableViewViewForHeaderInSection(ui::TableView& table, std::size_t section) override;
    void tableViewDidSelectRowAtIndexPath(ui::TableView& table, ui::IndexPath indexPath) override;

    const std::vector<std::string>& settingKeys() const { return settingKeys_; }
    const std::map<std::string, std::vector<std::string>>& settingsDict() const { return settingsDict_; }
    const std::vector<std::string>& languageStrings() const { return languageStrings_; }
    const std::vector<std::string>& languageCodes() const { return languageCodes_; }
    const std::shared_ptr<ui::TableView>& settingsTableView() const { return settingsTableView_; }
    const std::shared_ptr<ui::Label>& settingsFooterLabel() const { return settingsFooterLabel_; }
    const std::shared_ptr<FacebookLoginButton>& facebookLoginButton() const { return facebookLoginButton_; }

private:
    const std::vector<std::string>& rowsOf(std::size_t section) const;
    // The title key of a row, recognised by its title; empty for none.
    std::string rowKeyAt(ui::IndexPath indexPath) const;
    std::string selectedRowKey() const;
    void placeFacebookButton(ui::TableViewCell& cell);
    void push(const std::shared_ptr<ui::ViewController>& screen);
    void openProfile();
    void writeToSupport();
    void openQuickBalance();
    void forgetUnsavedOwner();

    std::shared_ptr<ui::TableView> settingsTableView_;
    std::shared_ptr<ui::Label> settingsFooterLabel_;
    std::vector<std::string> settingKeys_;
    std::map<std::string, std::vector<std::string>> settingsDict_;
    std::shared_ptr<FacebookLoginButton> facebookLoginButton_;
    std::vector<std::string> languageStrings_;
    std::vector<std::string> languageCodes_;
    // A new owner handed to the editor; taken out of the store again if the editor did not save it.
    std::shared_ptr<APPerson> newOwner_;
};
