/*
 * Runs the locator screen: a MapAnnotationModel loads the places from several feeds, and the
 * filtered result appears as pins or as a list. create starts a background refresh; the model
 * reports back through the delegate methods, which hide the map and later replace the pins. The
 * map sits in a container controller on which the settings page is presented, and a choice made
 * there returns through didChangeMapTypeTo, which swaps map and list. The chosen type also sets
 * the sub path and title for tracking, which travel on to the details screen.
 */
#include "AIMapViewController.h"

#include "AIMapCurlViewController.h"
#include "AIMapDetailViewController.h"
#include "AIMapSettingsViewController.h"
#include "AIMapTableView.h"
#include "AIMapView.h"
#include "BizOffice.h"
#include "LocalizationSystem/RMLocalizationSystem.h"
#include "MKMapViewExtension.h"
#include "MapTracking.h"
#include "ServiceLocationAnnotation.h"
#include "VuzoRed/TrackingEventKind.h"
#include "VuzoRed/TrackingPathConstants.h"
#include "core/RunLoop.h"
#include "shell/AINavigationBar.h"
#include "shell/BizSettings.h"
#include "ui/NamedImages.h"
#include "ui/NavigationController.h"

namespace {

// One source of places: the setting that holds its host, the path on that host, and the file name
// given to the model with the address.
struct Feed {
    const char* hostSetting;
    const char* path;
    const char* fileName;
};

// Norway, Latvia, Lithuania, Estonia, in this order.
constexpr Feed kFeeds[] = {
    {"BankWebHost", "/portalfront/datafiles/offices/branch.csv", "BranchesNorway.csv"},
    {"BankWebHost", "/portalfront/datafiles/offices/atm.csv", "ATMNorway.csv"},
    {"BankWebHost", "/portalfront/datafiles/offices/instore.csv", "InstoreNorway.csv"},
    {"BankWebHost", "/portalfront/datafiles/offices/realestate.csv", "RealestateNorway.csv"},
    {"BankWebHost", "/portalfront/datafiles/offices/insurance.csv", "InsuranceNorway.csv"},
    {"BankWebHostLatvia", "/files/mobile_app/Tuv_LV.xml", "OfficesLatvia.xml"},
    {"BankWebHostLithuania", "/MobApp/contacts.xml", "OfficesLithuania.xml"},
    {"BankWebHostEstonia", "/MApp/Tuv_EE.xml", "OfficesEstonia.xml"},
};

std::string localized(const std::string& key) {
    return RMLocalizationSystem::sharedLocalSystem()->localizedStringForKey(key);
}

}  // namespace

AIMapViewController::AIMapViewController() : AIAppletBaseViewController(kInterfaceName) {}

AIMapViewController::~AIMapViewController() {
    // The refresh keeps its model; it stops before the next feed.
    if (refreshThread_) refreshThread_->cancel();
}

// Works in two steps because initWithNibName needs shared pointers to the screen, which exist only
// after make_shared has returned. A screen made without it has no model, and methods such as
// synchFilterButtonStates use the model unchecked.
std::shared_ptr<AIMapViewController> AIMapViewController::create() {
    auto screen = std::make_shared<AIMapViewController>();
    screen->initWithNibName();
    return screen;
}

void AIMapViewController::initWithNibName() {
    model_ = std::make_shared<MapAnnotationModel>();
    // Set before updateAnnotations starts the thread below, so that the first reports already find
    // their receiver.
    model_->setDelegate(selfAs<MapAnnotationDelegate>());
    for (const Feed& feed : kFeeds) {
        auto url = core::URL::parse("https://" + BizSettings::stringForKey(feed.hostSetting) + feed.path);
        // An address that doesn't parse is left out, and the remaining feeds are still added.
        if (url) model_->appendAnnotationSourceURL(*url, feed.fileName);
    }
    updateAnnotations();
}

void AIMapViewController::updateAnnotations() {
    std::weak_ptr<AIMapViewController> weakSelf = std::static_pointer_cast<AIMapViewController>(sharedController());
    // The thread holds the model strongly and the screen weakly: the model lives until the work
    // ends, while a closed screen can go at once and cancel the thread in its destructor.
    refreshThread_ = core::Thread::detach("MapAnnotationRefresh", [model = model_, weakSelf] {
        model->updateAnnotations();
        // Buttons may be touched only on the main thread. Taking the lock there also keeps the
        // refresh thread from ever holding the last pointer to the screen and destroying it.
        core::dispatchMain([weakSelf] {
            // viewDidLoad does the same, so the order of the two doesn't matter: if the view isn't
            // loaded yet, the buttons are null and are skipped here.
            if (auto self = weakSelf.lock()) self->synchFilterButtonStates();
        });
    });
}

void AIMapViewController::bindInterface(ui::InterfaceBindings& b) {
    AIAppletBaseViewController::bindInterface(b);
    b.outlet("mapView", mapView_);
    b.outlet("myPossitionButton", myPossitionButton_);
    b.outlet("bankButton", bankButton_);
    b.outlet("ATMButton", ATMButton_);
    b.outlet("inStoreButton", inStoreButton_);
    b.outlet("propertyButton", propertyButton_);
    b.outlet("insuranceButton", insuranceButton_);
    b.outlet("settingsButton", settingsButton_);
    b.outlet("allButton", allButton_);
    b.action("didPressGotoMyPostition", *this, &AIMapViewController::didPressGotoMyPostition);
    // The order must match filterButtons and the model's filters, as the position is the only link
    // between them: "didPressPropertyButton" is 3, which leads to propertyButton_ and to filter 3.
    const char* filterActions[] = {"didPressBankButton", "didPressATMButton", "didPressInStoreButton",
                                   "didPressPropertyButton", "didPressInsuranceButton"};
    std::weak_ptr<core::Object> weak = weak_from_this();
    for (std::size_t index = 0; index < 5; ++index) {
        // Looks the screen up at each press, so the binding doesn't keep it alive; the local
        // strong pointer holds it until the press is handled.
        b.action(filterActions[index], [weak, index](ui::InterfaceObject&) {
            auto strong = weak.lock();
            if (auto* self = dynamic_cast<AIMapViewController*>(strong.get())) self->didPressFilterButton(index);
        });
    }
}

// Entries are null before binding and after viewDidUnload, but the positions stay fixed, so
// callers check the pointer and can rely on the index.
std::vector<std::shared_ptr<ui::Button>> AIMapViewController::filterButtons() const {
    return {bankButton_, ATMButton_, inStoreButton_, propertyButton_, insuranceButton_};
}

void AIMapViewController::viewDidLoad() {
    AIAppletBaseViewController::viewDidLoad();
    setNavigationIdent(std::string("MapViewController"));
    adoptNavigationControllerBar();
    if (mapView_) {
        mapView_->setMapDelegate(selfAs<AIMapDelegate>());
        addPartialCurlPresentationView();
        mapView_->resetRegionToSavedRegion();
        mapView_->setShowsUserLocation(true);
    }
    auto selectedBackground = ui::NamedImages::image("btn_filter_selected.png");
    for (const auto& button : filterButtons())
        if (button) button->setBackgroundImage(selectedBackground, ui::ControlStateSelected);
    synchFilterButtonStates();
    // The screen owns the navigation item and, through it, the button; a strong capture in the
    // button's action would close a cycle and neither would be freed.
    std::weak_ptr<AIMapViewController> weakSelf = std::static_pointer_cast<AIMapViewController>(sharedController());
    auto curl = barButtonItemWithImage(ui::NamedImages::image("btn_curl.png"), nullptr, [weakSelf] {
        if (auto self = weakSelf.lock()) self->didPressViewSettings();
    });
    if (auto button = buttonOfItem(*curl)) button->setAccessibilityIdentifier("map.curl");
    navigationItem()->setRightBarButtonItem(curl);
}

// Puts a container's view where the map was and the map inside it, so the settings page is
// presented over this area and not over the whole screen. Needs mapView_ to be set, which
// viewDidLoad checks.
void AIMapViewController::addPartialCurlPresentationView() {
    container_ = std::make_shared<AIMapCurlViewController>();
    auto containerView = container_->view();
    containerView->setBackgroundColor(gfx::Color::orange());
    // Must come before the map's own frame is changed. A map at (0, 44) sized 320 by 372 passes
    // that frame to the container and then becomes (0, 0, 320, 372) within it.
    containerView->setFrame(mapView_->frame());
    containerView->setAutoresizingMask(mapView_->autoresizingMask());
    mapView_->setFrame(gfx::Rect(0, 0, mapView_->frame().size.width, mapView_->frame().size.height));
    containerView->addSubview(mapView_);
    // Index 0 places the container behind the other subviews, so the screen's buttons stay on top
    // of the map.
    view()->insertSubview(containerView, 0);
}

void AIMapViewController::viewWillAppear(bool animated) {
    AIAppletBaseViewController::viewWillAppear(animated);
    navigationItem()->setTitleView(titleLabelWithText(localized("MainMenuMapKey")));
    navigationItem()->setLeftBarButtonItem(homeBarButtonItem());
    // On the way back from a place's details the tapped row is still selected, and the mark is
    // cleared here.
    if (mapAnnotationTableView_ && mapAnnotationTableView_->mapListTableView()) {
        auto table = mapAnnotationTableView_->mapListTableView();
        if (auto selected = table->indexPathForSelectedRow()) table->deselectRowAtIndexPath(*selected, true);
    }
}

void AIMapViewController::viewWillDisappear(bool animated) {
    AIAppletBaseViewController::viewWillDisappear(animated);
    // Also runs when the details are pushed over the locator, not just on closing.
    // AIMapView::resetRegionToSavedRegion picks the region up when the view next loads.
    if (mapView_) BizOffice::saveMapViewRegion(mapView_->region());
    BizOffice::saveMapType(selectedMapType_);
}

void AIMapViewController::viewDidUnload() {
    AIAppletBaseViewController::viewDidUnload();
    bankButton_.reset();
    ATMButton_.reset();
    inStoreButton_.reset();
    propertyButton_.reset();
    insuranceButton_.reset();
}

void AIMapViewController::closeApplet() {
    // The settings page goes first and without animation, so that no page is still presented on
    // the container while the applet closes.
    if (container_ && container_->presentedViewController()) container_->dismissModalViewControllerAnimated(false);
    AIAppletBaseViewController::closeApplet();
}

void AIMapViewController::didPressViewSettings() {
    // Acts as a switch: the same button opens the page and closes it again. Without a container
    // this asks to show, and the method below returns at once.
    presentSettingsViewController(!container_ || !container_->presentedViewController());
}

void AIMapViewController::presentSettingsViewController(bool show) {
    if (!container_) return;
    if (!show) {
        // Hiding when nothing is presented does nothing, so didChangeMapTypeTo needn't check
        // first.
        if (container_->presentedViewController()) container_->dismissModalViewControllerAnimated(true);
        return;
    }
    auto settings = std::make_shared<AIMapSettingsViewController>();
    settings->setModalTransitionStyle(ui::ModalTransitionStyle::PartialCurl);
    settings->setDelegate(selfAs<AIMapSettingsDelegate>());
    // Each opening makes a new page that knows nothing of the last choice, so the current type is
    // handed over before the page appears.
    settings->setStartMapType(selectedMapType_);
    container_->presentModalViewController(settings, true);
}

void AIMapViewController::didChangeMapTypeTo(int mapType) {
    struct Choice {
        const char* subPath;
        const char* title;
    };
    // Indexed by map type, with list as the last entry. The standard map has an empty path and
    // title.
    static const Choice choices[] = {{"", ""},
                                     {TrackingPathSatelitt, TrackingTitleSatellitt},
                                     {TrackingPathHybrid, TrackingTitleHybrid},
                                     {TrackingPathListe, TrackingTitleListe}};
    // The upper bound is inclusive because list has an entry too. A number out of range leaves the
    // former path and title in place.
    if (mapType >= 0 && mapType <= kMapTypeList) {
        trackSubPath_ = choices[mapType].subPath;
        trackTitle_ = choices[mapType].title;
        // Comes after the two assignments, because trackEventWithType reads the new trackSubPath_.
        // Going back to the standard map sends no event.
        if (mapType != 0) trackEventWithType(TrackingEventKindContent, "/", trackTitle_);
    }
    presentSettingsViewController(false);
    changeMapTypeTo(mapType);
}

void AIMapViewController::changeMapTypeTo(int mapType) {
    static const geo::MapType types[] = {geo::MapType::Standard, geo::MapType::Satellite, geo::MapType::Hybrid};
    // The bound excludes list here, as types has entries only for the three kinds of map. The list
    // is removed first so that the map is back in view.
    if (mapType >= 0 && mapType < kMapTypeList) {
        removeMapList();
        if (mapView_) mapView_->setMapType(types[mapType]);
    } else if (mapType == kMapTypeList) {
        showMapList();
    } else {
        // An unknown number brings the map back with the kind it had before.
        removeMapList();
    }
    selectedMapType_ = mapType;
}

void AIMapViewController::showMapList() {
    // The pointer doubles as the sign that the list is showing, so choosing list twice doesn't
    // stack a second one.
    if (mapAnnotationTableView_ || !container_) return;
    auto list = AIMapTableView::loadFromInterface();
    if (!list) return;
    mapAnnotationTableView_ = list;
    list->setMapTableViewDelegate(selfAs<AIMapTableViewDelegate>());
    list->setListContent(model_->filteredAnnotations());
    auto containerView = container_->view();
    list->setFrame(gfx::Rect(0, 0, containerView->frame().size.width, containerView->frame().size.height));
    // Given after the content, so the places already stored get their distances and are sorted.
    // While the user's position is unknown, (0, 0) counts as none and the model's order stays.
    list->setUserLocationPosition(mapView_ && mapView_->userLocation() ? mapView_->userLocation()->coordinate()
                                                                       : geo::Coordinate{0, 0});
    containerView->addSubview(list);
    // mapView_ keeps the map alive outside the view tree, and its missing superview tells
    // removeMapList to put it back.
    if (mapView_) mapView_->removeFromSuperview();
    // The button pans the map, which is out of view while the list shows.
    if (myPossitionButton_) myPossitionButton_->setEnabled(false);
}

void AIMapViewController::removeMapList() {
    if (myPossitionButton_) myPossitionButton_->setEnabled(true);
    // Only a map without a superview is inserted, so this may be called while the map is showing,
    // as happens on a switch from satellite to hybrid.
    if (container_ && mapView_ && !mapView_->superview()) container_->view()->insertSubview(mapView_, 0);
    if (mapAnnotationTableView_) mapAnnotationTableView_->removeFromSuperview();
    mapAnnotationTableView_.reset();
}

void AIMapViewController::didPressFilterButton(std::size_t index) {
    auto buttons = filterButtons();
    // The index is used on two lists whose lengths are set in different places, so it is checked
    // against both.
    if (index >= buttons.size() || index >= model_->filters().size()) return;
    // The button decides the new state if there is one, otherwise the filter does. Both are then
    // set to that one value, so they agree even if they differed before.
    bool selected = buttons[index] ? !buttons[index]->isSelected() : !model_->filters()[index]->selected();
    if (buttons[index]) buttons[index]->setSelected(selected);
    model_->filters()[index]->setSelected(selected);
    model_->saveFilterSettings();
}

void AIMapViewController::synchFilterButtonStates() {
    auto buttons = filterButtons();
    // Stops at the shorter list: with five buttons and three filters, only the first three buttons
    // are set.
    for (std::size_t index = 0; index < buttons.size() && index < model_->filters().size(); ++index)
        if (buttons[index]) buttons[index]->setSelected(model_->filters()[index]->selected());
}

void AIMapViewController::didPressGotoMyPostition(ui::InterfaceObject&) {
    // Sent before the attempt, so the press is counted even when no position can be shown.
    MapTracking::trackEventWithType(TrackingEventKindAction, "", "/FinnPos/", TrackingTitleFinnPos);
    // A missing map is treated like a failed pan: in both cases the alert appears.
    if (!mapView_ || !MKMapViewExtension::panToUserCenter(*mapView_)) MKMapViewExtension::showLocationServiceNotEnabledAlert();
}

void AIMapViewController::didStartUpdatingAnnotations() {
    // The refresh begins in create, possibly before the view loads; there is then nothing to hide
    // and no place for a spinner.
    if (!mapView_ || !container_) return;
    mapView_->setHidden(true);
    spinner_ = std::make_shared<ui::ActivityIndicatorView>(ui::ActivityIndicatorViewStyle::WhiteLarge);
    spinner_->startAnimating();
    gfx::Rect bounds = mapView_->bounds();
    // The map fills the container from its origin, so the middle of its bounds is also the
    // container's middle: 320 by 372 gives (160, 186).
    spinner_->setCenter({bounds.origin.x + bounds.size.width / 2, bounds.origin.y + bounds.size.height / 2});
    container_->view()->setBackgroundColor(gfx::Color::gray());
    container_->view()->addSubview(spinner_);
}

void AIMapViewController::didUpdateAnnotations() {
    // There is no spinner if the start was reported before the view had loaded.
    if (spinner_) {
        spinner_->stopAnimating();
        spinner_->removeFromSuperview();
        spinner_.reset();
    }
    auto shown = model_->filteredAnnotations();
    if (mapView_) {
        mapView_->setHidden(false);
        // Copied into a vector of the base type that removeAnnotations takes, and before clear
        // drops the record of which pins to remove.
        std::vector<std::shared_ptr<geo::Annotation>> old(shownAnnotations_.begin(), shownAnnotations_.end());
        mapView_->removeAnnotations(old);
        shownAnnotations_.clear();
        shownAnnotations_.reserve(shown.size());
        // Each place is wrapped in a new annotation. Keeping exactly the objects that were added
        // lets the next update take away these and leave other annotations alone.
        for (const auto& location : shown) shownAnnotations_.push_back(std::make_shared<ServiceLocationAnnotation>(location));
        mapView_->addAnnotations({shownAnnotations_.begin(), shownAnnotations_.end()});
    }
    // An open list gets the same places as the map and sorts and reloads itself.
    if (mapAnnotationTableView_) mapAnnotationTableView_->setListContent(shown);
}

void AIMapViewController::didUpdateFilters(const std::vector<std::shared_ptr<MapAnnotationFilter>>& filters) {
    // Set before saving, so that the new filters are the ones stored.
    model_->setFilters(filters);
    model_->saveFilterSettings();
    if (presentedViewController()) dismissModalViewControllerAnimated(true);
}

void AIMapViewController::showDetailForOffice(const std::shared_ptr<ServiceLocation>& office) {
    auto detail = std::make_shared<AIMapDetailViewController>();
    detail->setOfficeAnnotation(office);
    detail->setTrackTitle(trackTitle_);
    detail->setSubPath(trackSubPath_);
    // The navigation controller has to take the screen over; without one it is released when this
    // method ends.
    if (auto navigation = navigationController()) navigation->pushViewController(detail, true);
}

void AIMapViewController::didSelectAnnotationFromMap(const std::shared_ptr<ServiceLocation>& office) {
    showDetailForOffice(office);
    // The details open from the callout, so the same place has usually sent the "/VisPoi/" event
    // below already, when its pin was selected.
    trackEventWithType(TrackingEventKindContent, "/VisPoi/Kontor/", trackTitle_);
}

// Opens nothing and ignores which place it was; only the fact that a pin was selected is tracked.
void AIMapViewController::didViewAnnotationFromMap(const std::shared_ptr<ServiceLocation>&) {
    trackEventWithType(TrackingEventKindAction, "/VisPoi/", trackTitle_);
}

void AIMapViewController::didSelectAnnotationFromList(const std::shared_ptr<ServiceLocation>& office) {
    showDetailForOffice(office);
    trackEventWithType(TrackingEventKindAction, "/Kontor/", trackTitle_);
}

// Adds the sub path of the current map type, so callers pass only the end of the path.
// didPressGotoMyPostition goes to MapTracking directly with an empty sub path, which makes its
// event the same for each map type.
void AIMapViewController::trackEventWithType(int kind, const std::string& pathEnd, const std::string& title) {
    MapTracking::trackEventWithType(kind, trackSubPath_, pathEnd, title);
}
