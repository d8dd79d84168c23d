/*
 * Declares a table screen that is its own data source, table delegate and alert delegate, so one
 * object carries a choice from the tapped row to the end of the process. Its state falls into two
 * groups: the row lists, filled in viewDidLoad and read by the table methods, and the pending
 * choice with its alerts and timer. The terminator is static and therefore shared by all
 * instances.
 */
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/RunLoop.h"
#include "shell/AIBaseViewController.h"
#include "shell/SettingsTableLook.h"
#include "ui/AlertView.h"
#include "ui/AlertViewDelegate.h"
#include "ui/Label.h"
#include "ui/TableView.h"
#include "ui/TableViewDataSource.h"
#include "ui/TableViewDelegate.h"

// The interface-language screen: the market's languages and a row to follow the device. The
// choice is stored for the next launch, and the process ends 4 seconds after the notice.
class AILanguageSelectViewController : public AIBaseViewController,
                                       public ui::TableViewDataSource,
                                       public ui::TableViewDelegate,
                                       public ui::AlertViewDelegate {
public:
    using Terminator = std::function<void(int status)>;

    // User defaults key for the chosen language code; accepting the row that follows the device
    // removes it.
    static constexpr const char* kUserSetLanguageKey = "UserSetLanguage";
    // Marks the row that follows the device. It stands in languageCodes_ beside real codes, so no
    // real language may use this text as its code.
    static constexpr const char* kSystemLanguageCode = "system";
    static constexpr double kStopDelay = 4.0;

    AILanguageSelectViewController();

    std::string className() const override { return "AILanguageSelectViewController"; }
    void bindInterface(ui::InterfaceBindings& bindings) override;
    void viewDidLoad() override;

    // How the process ends; std::exit unless replaced (tests observe it instead).
    static void setTerminator(Terminator terminator);
    // Runs the application's will-terminate path (which saves the store), then ends the process.
    static void closeApplication();

    const std::vector<std::string>& languageStrings() const { return languageStrings_; }
    const std::vector<std::string>& languageCodes() const { return languageCodes_; }
    const std::shared_ptr<ui::TableView>& settingsTableView() const { return settingsTableView_; }
    const std::shared_ptr<ui::AlertView>& confirmationAlert() const { return confirmationAlert_; }
    const std::shared_ptr<ui::AlertView>& stoppingAlert() const { return stoppingAlert_; }

    std::size_t numberOfSectionsInTableView(ui::TableView& table) override;
    std::size_t tableViewNumberOfRowsInSection(ui::TableView& table, std::size_t section) override;
    std::shared_ptr<ui::TableViewCell> tableViewCellForRowAtIndexPath(ui::TableView& table, ui::IndexPath indexPath) override;
    std::optional<double> tableViewHeightForRowAtIndexPath(ui::TableView&, ui::IndexPath) override {
        return SettingsTableLook::kRowHeight;
    }
    std::optional<double> tableViewHeightForHeaderInSection(ui::TableView&, std::size_t) override {
        return SettingsTableLook::kHeaderHeight;
    }
    std::shared_ptr<ui::View> tableViewViewForHeaderInSection(ui::TableView& table, std::size_t section) override;
    void tableViewDidSelectRowAtIndexPath(ui::TableView& table, ui::IndexPath indexPath) override;
    void alertViewClickedButtonAtIndex(ui::AlertView& alertView, int buttonIndex) override;

private:
    void acceptLanguageAtRow(std::size_t row);
    void showStoppingNotice();

    // Both outlets are filled through bindInterface and are tested for null before use, so an
    // interface without them still loads.
    std::shared_ptr<ui::TableView> settingsTableView_;
    std::shared_ptr<ui::Label> settingsFooterLabel_;
    std::vector<std::string> languageStrings_;
    // Entry i is the code of entry i in languageStrings_; the last one is kSystemLanguageCode.
    std::vector<std::string> languageCodes_;
    std::vector<std::string> settingKeys_;
    // The rows of each section, keyed by the titles in settingKeys_, which give the section order
    // that the map itself does not keep.
    std::map<std::string, std::vector<std::string>> settingsDict_;
    // Has a meaning between a tap and the answer to confirmationAlert_; the initial 0 is not a
    // choice.
    std::size_t currentLanguageTableRow_ = 0;
    // Held so that the button callback can recognise this alert by its address.
    std::shared_ptr<ui::AlertView> confirmationAlert_;
    std::shared_ptr<ui::AlertView> stoppingAlert_;
    std::shared_ptr<core::Timer> stopTimer_;
};
