/*
 * Runs two topic tables from fixed lists of title keys, with one controller serving as data source
 * and delegate of both. Each table callback first finds out which table is asking, then turns
 * section and row into a title key; the key gives the cell its text and, on a tap, the class name
 * of the screen to push. The chosen tab is kept in currentTab_, and the synch methods bring the
 * visible content and the tab marker into line with it. Outlets may be null, so the methods test
 * them before use.
 */
#include "insurance-and-pension/TravelInsuranceMainViewController.h"

#include "VuzoRed/UsageTrackingHelper.h"
#include "ZIRaradoroz/RMLocalizedString.h"
#include "insurance-and-pension/InsuranceCallHelper.h"
#include "insurance-and-pension/InsurancePage.h"
#include "shell/AINavigationBar.h"
#include "ui/Animator.h"
#include "ui/ClassRegistry.h"
#include "ui/NamedImages.h"
#include "ui/NavigationController.h"
#include "ui/TableViewCell.h"

namespace {

// Shared by both tables, which is possible because their cells have the same style and are filled
// in afresh for each row.
constexpr const char* kCellIdentifier = "StandardCell";

}  // namespace

// The outer list is the sections and the inner lists are the rows, so the order here is the order
// on screen. Section 0 has two rows and section 1 has one.
const TravelInsuranceMainViewController::Sections& TravelInsuranceMainViewController::beforeTravelsSections() {
    static const Sections sections = {{"WholeYearTravelInsuranceKey", "TravelInsuranceMasterCardKey"},
                                      {"BringThisOnYourTravelsKey"}};
    return sections;
}

const TravelInsuranceMainViewController::Sections& TravelInsuranceMainViewController::onDamageSections() {
    static const Sections sections = {{"AccidentSicknessKey", "DelayKey", "LostStolenPropertyKey", "CancellationKey"}};
    return sections;
}

// Links each title key of the two section lists to a registered class name. A key added to a list
// needs an entry here as well, or its row will show but do nothing when tapped.
const std::map<std::string, std::string>& TravelInsuranceMainViewController::classNamesByTitleKey() {
    static const std::map<std::string, std::string> classes = {
        {"WholeYearTravelInsuranceKey", "WholeYearInsuranceViewController"},
        {"TravelInsuranceMasterCardKey", "MasterCardInsuranceViewController"},
        {"BringThisOnYourTravelsKey", "BringThisViewController"},
        {"AccidentSicknessKey", "AccidentSicknessViewController"},
        {"DelayKey", "DelayViewController"},
        {"LostStolenPropertyKey", "LostStolenViewController"},
        {"CancellationKey", "CancellationViewController"},
    };
    return classes;
}

// The strings must match the names used in the interface, since outlets and actions are joined by
// name.
void TravelInsuranceMainViewController::bindInterface(ui::InterfaceBindings& b) {
    AIAppletBaseViewController::bindInterface(b);
    b.outlet("beforeTravelsTable", beforeTravelsTable_);
    b.outlet("onDamageTable", onDamageTable_);
    b.outlet("contentView", contentView_);
    b.outlet("beforeTravelsContentView", beforeTravelsContentView_);
    b.outlet("onDamageContentView", onDamageContentView_);
    b.outlet("tabActiveImage", tabActiveImage_);
    b.outlet("beforeTravelsButton", beforeTravelsButton_);
    b.outlet("onDamageButton", onDamageButton_);
    b.outlet("orderInsuranceButton", orderInsuranceButton_);
    b.outlet("beforeTravelsHeaderLabel", beforeTravelsHeaderLabel_);
    b.outlet("beforeTravelsDescLabel", beforeTravelsDescLabel_);
    b.outlet("wholeYearTravelInsuranceHeaderLabel", wholeYearTravelInsuranceHeaderLabel_);
    b.outlet("wholeYearTravelInsuranceDescLabel", wholeYearTravelInsuranceDescLabel_);
    b.action("beforeTravelTabTapped", *this, &TravelInsuranceMainViewController::beforeTravelTabTapped);
    b.action("onDamageTabTapped", *this, &TravelInsuranceMainViewController::onDamageTabTapped);
    b.action("orderInsuranceButtonTapped", *this, &TravelInsuranceMainViewController::orderInsuranceButtonTapped);
}

// The title is set here because the topic screens later take it over when they are pushed. Both
// tables and the content view are outlets, so this work has to wait until the view is loaded.
void TravelInsuranceMainViewController::viewDidLoad() {
    adoptNavigationControllerBar();
    auto label = titleLabelWithText(rmLocalizedString("TravelInsuranceKey"));
    setTitle(label->text());
    navigationItem()->setTitleView(label);
    AIAppletBaseViewController::viewDidLoad();
    // The tables need a shared pointer to this object, and the cast recovers the derived type from
    // the controller's own shared handle.
    auto self = std::dynamic_pointer_cast<TravelInsuranceMainViewController>(sharedController());
    for (const auto& table : {beforeTravelsTable_, onDamageTable_}) {
        if (!table) continue;
        table->setDataSource(self);
        table->setTableDelegate(self);
    }
    // currentTab_ outlives an unloading of the view, so a reloaded view gets the content of the
    // tab chosen before.
    synchContentView();
    localizeUIControls();
    UsageTrackingHelper::trackOpeningViewController(className());
}

// Clears the highlight left by a tapped row when the user comes back from the topic's screen. Both
// tables are checked, whichever tab is showing.
void TravelInsuranceMainViewController::viewDidAppear(bool animated) {
    AIAppletBaseViewController::viewDidAppear(animated);
    for (const auto& table : {beforeTravelsTable_, onDamageTable_})
        if (table)
            if (auto selected = table->indexPathForSelectedRow()) table->deselectRowAtIndexPath(*selected, true);
}

// Lets go of the outlets so that the views can be freed; the next load binds new ones. Until then
// sectionArrayForTable matches no table, and the data source methods report zero sections and
// rows.
void TravelInsuranceMainViewController::viewDidUnload() {
    AIAppletBaseViewController::viewDidUnload();
    beforeTravelsTable_.reset();
    onDamageTable_.reset();
    contentView_.reset();
    beforeTravelsContentView_.reset();
    onDamageContentView_.reset();
    tabActiveImage_.reset();
    beforeTravelsButton_.reset();
    onDamageButton_.reset();
    orderInsuranceButton_.reset();
    beforeTravelsHeaderLabel_.reset();
    beforeTravelsDescLabel_.reset();
    wholeYearTravelInsuranceHeaderLabel_.reset();
    wholeYearTravelInsuranceDescLabel_.reset();
}

void TravelInsuranceMainViewController::beforeTravelTabTapped(ui::InterfaceObject&) { setCurrentTab(0); }

void TravelInsuranceMainViewController::onDamageTabTapped(ui::InterfaceObject&) { setCurrentTab(1); }

void TravelInsuranceMainViewController::orderInsuranceButtonTapped(ui::InterfaceObject&) {
    InsuranceCallHelper::callOrderInsurance();
}

// Stores the tab before the two synch calls, as both read currentTab_. The tab buttons pass 0 for
// before travels and 1 for on damage.
void TravelInsuranceMainViewController::setCurrentTab(int tab) {
    currentTab_ = tab;
    synchContentView();
    synchTabPosition();
}

// Swaps the content only when the wanted view is not already the last subview, so tapping the
// current tab again leaves the view in place. If the wanted view is null, the old content stays
// rather than leaving an empty area.
void TravelInsuranceMainViewController::synchContentView() {
    if (!contentView_) return;
    const auto& target = currentTab_ != 0 ? onDamageContentView_ : beforeTravelsContentView_;
    if (!target) return;
    const auto& shown = contentView_->subviews();
    if (!shown.empty() && shown.back() == target) return;
    // The removed view survives because this controller still holds it through its outlet, so
    // switching back can add the same view again.
    clearContentView();
    contentView_->addSubview(target);
}

void TravelInsuranceMainViewController::clearContentView() {
    if (!contentView_) return;
    // A copy, because removing a subview changes the list that is being walked; it also keeps each
    // view alive until the loop is done.
    const auto shown = contentView_->subviews();
    for (const auto& subview : shown) subview->removeFromSuperview();
}

// Slides the marker to the chosen tab by multiplying the tab index by the marker's own width. With
// a width of 160, tab 0 puts it at x 0 and tab 1 at x 160. This relies on the marker being as wide
// as one tab.
void TravelInsuranceMainViewController::synchTabPosition() {
    if (!tabActiveImage_) return;
    // The animation block holds the marker weakly and the tab by value, so it neither prolongs the
    // marker's life nor depends on this controller or a later change of currentTab_.
    std::weak_ptr<ui::ImageView> weak = tabActiveImage_;
    const int tab = currentTab_;
    ui::Animator::animate(kTabAnimationDuration, [weak, tab] {
        auto marker = weak.lock();
        if (!marker) return;
        const gfx::Rect frame = marker->frame();
        marker->setFrame({tab * frame.width(), frame.y(), frame.width(), frame.height()});
    });
}

void TravelInsuranceMainViewController::localizeUIControls() {
    if (beforeTravelsButton_) beforeTravelsButton_->setTitle(rmLocalizedString("BeforeTravelsKey"), ui::ControlStateNormal);
    if (onDamageButton_) onDamageButton_->setTitle(rmLocalizedString("OnDamageKey"), ui::ControlStateNormal);
    if (orderInsuranceButton_)
        orderInsuranceButton_->setTitle(rmLocalizedString("OrderInsuranceKey"), ui::ControlStateNormal);
    // These labels are passed as raw pointers, null included, and localizeHeldKey takes the key
    // from the label itself instead of from an argument.
    for (const auto& label : {beforeTravelsHeaderLabel_, beforeTravelsDescLabel_, wholeYearTravelInsuranceHeaderLabel_,
                              wholeYearTravelInsuranceDescLabel_})
        InsurancePage::localizeHeldKey(label.get());
}

// Tells the tables apart by address, not by content. A null outlet can't match, since a reference
// always has an address.
const TravelInsuranceMainViewController::Sections* TravelInsuranceMainViewController::sectionArrayForTable(
    const ui::TableView& table) const {
    if (&table == beforeTravelsTable_.get()) return &beforeTravelsSections();
    if (&table == onDamageTable_.get()) return &onDamageSections();
    return nullptr;
}

// Turns a position into a title key, with an empty string for an unknown table or a position out
// of range. In the before-travels table, section 0 row 1 gives "TravelInsuranceMasterCardKey",
// while section 1 row 1 is past the single row there and gives an empty string.
std::string TravelInsuranceMainViewController::lookupKeyForCellInTableView(const ui::TableView& table,
                                                                         ui::IndexPath indexPath) const {
    const Sections* sections = sectionArrayForTable(table);
    if (!sections || indexPath.section >= sections->size()) return {};
    const auto& keys = (*sections)[indexPath.section];
    return indexPath.row < keys.size() ? keys[indexPath.row] : std::string();
}

std::size_t TravelInsuranceMainViewController::numberOfSectionsInTableView(ui::TableView& table) {
    const Sections* sections = sectionArrayForTable(table);
    return sections ? sections->size() : 0;
}

// The bound on section is tested before indexing, because operator[] on a vector does no checking.
std::size_t TravelInsuranceMainViewController::tableViewNumberOfRowsInSection(ui::TableView& table, std::size_t section) {
    const Sections* sections = sectionArrayForTable(table);
    return sections && section < sections->size() ? (*sections)[section].size() : 0;
}

std::shared_ptr<ui::TableViewCell> TravelInsuranceMainViewController::tableViewCellForRowAtIndexPath(ui::TableView& table,
                                                                                                    ui::IndexPath indexPath) {
    // A recycled cell may carry another topic's text, so the text, accessory and selection style
    // are set on every pass and not just for a new cell.
    auto cell = table.dequeueReusableCellWithIdentifier(kCellIdentifier);
    if (!cell) cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default, kCellIdentifier);
    cell->textLabel()->setText(rmLocalizedString(lookupKeyForCellInTableView(table, indexPath)));
    cell->setAccessoryView(std::make_shared<ui::ImageView>(ui::NamedImages::image("accessorydisclosure_dark.png")));
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::Gray);
    return cell;
}

// Follows the tapped row from key to class name to screen object. The chain stops quietly when the
// key has no class, the registry gives no view controller, or there is no navigation controller to
// push onto.
void TravelInsuranceMainViewController::tableViewDidSelectRowAtIndexPath(ui::TableView& table, ui::IndexPath indexPath) {
    const auto& classes = classNamesByTitleKey();
    const auto found = classes.find(lookupKeyForCellInTableView(table, indexPath));
    if (found == classes.end()) return;
    // Creating by name keeps this code free of includes for the topic screens, but a wrong or
    // unregistered name shows up only at run time.
    auto screen = std::dynamic_pointer_cast<ui::ViewController>(ui::ClassRegistry::shared().create(found->second));
    auto navigation = navigationController();
    if (!screen || !navigation) return;
    screen->setTitle(title());
    navigation->pushViewController(screen, true);
}
