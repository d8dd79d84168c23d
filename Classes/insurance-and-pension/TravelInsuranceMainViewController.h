/*
 * Declares a controller that is at once the data source and the delegate of two tables, with
 * static topic lists shared by all its instances. currentTab_ is the state that decides what is
 * shown, and setCurrentTab is the way to change it, since it also refreshes the content and the
 * marker. The outlet pointers are filled by bindInterface and dropped in viewDidUnload, so outside
 * a loaded view the accessors can give null.
 */
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "shell/AIAppletBaseViewController.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/TableView.h"
#include "ui/TableViewDataSource.h"
#include "ui/TableViewDelegate.h"

// The travel-insurance applet: two tabs, before travels and on damage, each a table of topics;
// a tapped topic pushes its screen, made by class name, under the applet's title. The order
// button calls the bank to buy insurance.
class TravelInsuranceMainViewController : public AIAppletBaseViewController,
                                          public ui::TableViewDataSource,
                                          public ui::TableViewDelegate {
public:
    using Sections = std::vector<std::vector<std::string>>;
    static constexpr const char* kInterfaceName = "TravelInsuranceMainViewController";
    static constexpr double kTabAnimationDuration = 0.3;

    // The topic tables, made once: title keys per section, and each key's screen class.
    static const Sections& beforeTravelsSections();
    // Returned by reference to a static local, so pointers into it, such as those from
    // sectionArrayForTable, stay valid between calls.
    static const Sections& onDamageSections();
    // Has an entry for each title key in both section lists; tapping a row depends on it.
    static const std::map<std::string, std::string>& classNamesByTitleKey();

    TravelInsuranceMainViewController() : AIAppletBaseViewController(kInterfaceName) {}

    // Also the name under which viewDidLoad reports the opening of the applet.
    std::string className() const override { return "TravelInsuranceMainViewController"; }
    void bindInterface(ui::InterfaceBindings& bindings) override;

    const std::shared_ptr<ui::TableView>& beforeTravelsTable() const { return beforeTravelsTable_; }
    const std::shared_ptr<ui::TableView>& onDamageTable() const { return onDamageTable_; }
    const std::shared_ptr<ui::View>& contentView() const { return contentView_; }
    const std::shared_ptr<ui::View>& beforeTravelsContentView() const { return beforeTravelsContentView_; }
    const std::shared_ptr<ui::View>& onDamageContentView() const { return onDamageContentView_; }
    const std::shared_ptr<ui::ImageView>& tabActiveImage() const { return tabActiveImage_; }
    const std::shared_ptr<ui::Button>& beforeTravelsButton() const { return beforeTravelsButton_; }
    const std::shared_ptr<ui::Button>& onDamageButton() const { return onDamageButton_; }
    const std::shared_ptr<ui::Button>& orderInsuranceButton() const { return orderInsuranceButton_; }
    int currentTab() const { return currentTab_; }
    // Can be called before the view is loaded: the value is stored, the synch methods do nothing
    // without their outlets, and viewDidLoad picks the content later.
    void setCurrentTab(int tab);

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewDidUnload() override;

    void beforeTravelTabTapped(ui::InterfaceObject& sender);
    void onDamageTabTapped(ui::InterfaceObject& sender);
    void orderInsuranceButtonTapped(ui::InterfaceObject& sender);

    // Shows the current tab's content view, leaving everything alone if it is already there.
    void synchContentView();
    void clearContentView();
    // Animates the marker only; the content is handled by synchContentView.
    void synchTabPosition();
    void localizeUIControls();

    // nullptr for a table that is neither topic table.
    const Sections* sectionArrayForTable(const ui::TableView& table) const;
    // Empty when the table is unknown or the position lies outside its lists.
    std::string lookupKeyForCellInTableView(const ui::TableView& table, ui::IndexPath indexPath) const;

    std::size_t numberOfSectionsInTableView(ui::TableView& table) override;
    std::size_t tableViewNumberOfRowsInSection(ui::TableView& table, std::size_t section) override;
    std::shared_ptr<ui::TableViewCell> tableViewCellForRowAtIndexPath(ui::TableView& table, ui::IndexPath indexPath) override;
    // The topics are fixed, so no row offers editing.
    bool tableViewCanEditRowAtIndexPath(ui::TableView&, ui::IndexPath) override { return false; }
    void tableViewDidSelectRowAtIndexPath(ui::TableView& table, ui::IndexPath indexPath) override;

private:
    // 0 is before travels; synchContentView treats any other value as on damage. Not reset when
    // the view unloads.
    int currentTab_ = 0;
    std::shared_ptr<ui::TableView> beforeTravelsTable_;
    std::shared_ptr<ui::TableView> onDamageTable_;
    // The container that holds one tab's content at a time. The two content views below are owned
    // here as well, so the hidden one stays alive while detached.
    std::shared_ptr<ui::View> contentView_;
    std::shared_ptr<ui::View> beforeTravelsContentView_;
    std::shared_ptr<ui::View> onDamageContentView_;
    std::shared_ptr<ui::ImageView> tabActiveImage_;
    std::shared_ptr<ui::Button> beforeTravelsButton_;
    std::shared_ptr<ui::Button> onDamageButton_;
    std::shared_ptr<ui::Button> orderInsuranceButton_;
    std::shared_ptr<ui::Label> beforeTravelsHeaderLabel_;
    std::shared_ptr<ui::Label> beforeTravelsDescLabel_;
    std::shared_ptr<ui::Label> wholeYearTravelInsuranceHeaderLabel_;
    std::shared_ptr<ui::Label> wholeYearTravelInsuranceDescLabel_;
};
