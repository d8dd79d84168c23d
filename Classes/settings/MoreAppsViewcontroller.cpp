/*
 * Shows the apps as a table with up to two sections. The model starts loading in the constructor,
 * but it can call the screen back only once viewDidLoad() has set the delegate. reloadList() takes
 * a snapshot of the model into sections_, and the table's counts, rows, headers and taps are
 * answered from that snapshot. It is rebuilt when the screen is about to appear and when the app
 * returns to the foreground, so the installed state is read anew.
 */
#include "settings/MoreAppsViewcontroller.h"

#include "LocalizationSystem/RMLocalizationSystem.h"
#include "articles/ContentListLook.h"
#include "core/Log.h"
#include "gfx/Font.h"
#include "ui/Application.h"
#include "ui/ImageView.h"
#include "ui/InterfaceLoader.h"
#include "ui/NamedImages.h"
#include "ui/NavigationController.h"

namespace {

std::string localized(const std::string& key) {
    return RMLocalizationSystem::sharedLocalSystem()->localizedStringForKey(key, "");
}

}  // namespace

MoreAppsViewcontroller::MoreAppsViewcontroller()
    : AIBaseViewController("MoreAppsViewcontroller"), model_(std::make_shared<MoreAppsModel>()) {
    model_->getData();
}

MoreAppsViewcontroller::~MoreAppsViewcontroller() { model_->setDelegate({}); }

std::vector<MoreAppsViewcontroller::Section> MoreAppsViewcontroller::sectionsOf(const MoreAppsModel& model) {
    std::vector<Section> sections;
    // Installed apps come first, and an empty group gets no section. With three apps and none
    // installed, section 0 holds all three as not installed, so an index alone does not tell which
    // group a section is.
    for (bool installed : {true, false}) {
        auto apps = model.appsInstalled(installed);
        if (!apps.empty()) sections.push_back({installed, std::move(apps)});
    }
    return sections;
}

void MoreAppsViewcontroller::bindInterface(ui::InterfaceBindings& b) {
    AIBaseViewController::bindInterface(b);
    b.outlet("moreAppsTableView", moreAppsTableView_);
    b.outlet("moreAppsTableViewCell", moreAppsTableViewCell_);
}

void MoreAppsViewcontroller::viewDidLoad() {
    auto self = std::dynamic_pointer_cast<MoreAppsViewcontroller>(sharedController());
    model_->setDelegate(std::static_pointer_cast<MoreAppsModelDelegate>(self));
    // The observer holds the screen weakly, so the registration does not keep it alive.
    std::weak_ptr<MoreAppsViewcontroller> weak = self;
    foregroundToken_ = core::NotificationCenter::defaultCenter().addObserver(
        ui::Application::kWillEnterForegroundNotification, nullptr, [weak](const core::Notification&) {
            // Apps may have been installed or removed while this one was in the background.
            if (auto screen = weak.lock()) screen->reloadList();
        });
    navigationItem()->setLeftBarButtonItem(backBarButtonItem());
    AIBaseViewController::viewDidLoad();
    navigationItem()->setTitleView(titleLabelWithText(localized("MoreAppsNavBarTitle")));
    if (moreAppsTableView_) {
        // The content lists' look, with the bottom shadow as the list's footer.
        ContentListLook::apply(*view(), *moreAppsTableView_);
        moreAppsTableView_->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(self));
        moreAppsTableView_->setTableDelegate(std::static_pointer_cast<ui::TableViewDelegate>(self));
    }
}

void MoreAppsViewcontroller::viewWillAppear(bool animated) {
    AIBaseViewController::viewWillAppear(animated);
    if (auto navigation = navigationController()) navigation->setNavigationBarHidden(false, animated);
    // Picks up data that came in before the delegate was set.
    reloadList();
}

void MoreAppsViewcontroller::reloadList() {
    sections_ = sectionsOf(*model_);
    if (moreAppsTableView_) moreAppsTableView_->reloadData();
}

std::shared_ptr<Application> MoreAppsViewcontroller::appAt(ui::IndexPath indexPath) const {
    // An index outside the snapshot gives null, which leads to a blank row or to a tap that opens
    // nothing.
    if (indexPath.section >= sections_.size()) return nullptr;
    const auto& apps = sections_[indexPath.section].apps;
    return indexPath.row < apps.size() ? apps[indexPath.row] : nullptr;
}

std::size_t MoreAppsViewcontroller::numberOfSectionsInTableView(ui::TableView&) { return sections_.size(); }

std::size_t MoreAppsViewcontroller::tableViewNumberOfRowsInSection(ui::TableView&, std::size_t section) {
    return section < sections_.size() ? sections_[section].apps.size() : 0;
}

std::shared_ptr<ui::TableViewCell> MoreAppsViewcontroller::tableViewCellForRowAtIndexPath(ui::TableView& table,
                                                                                         ui::IndexPath indexPath) {
    auto cell = std::dynamic_pointer_cast<MoreAppsTableViewCell>(
        table.dequeueReusableCellWithIdentifier(MoreAppsTableViewCell::kIdentifier));
    if (!cell) {
        if (auto loaded = ui::InterfaceLoader::load(MoreAppsTableViewCell::kInterfaceName, this); !loaded)
            core::Log::error(loaded.error().description());
        // Loading the interface fills this outlet. Moving the cell out leaves the outlet empty, so
        // a later failed load cannot hand out the same cell twice; a plain cell takes its place
        // then.
        cell = std::move(moreAppsTableViewCell_);
        if (!cell) cell = std::make_shared<MoreAppsTableViewCell>();
        cell->setReuseIdentifier(MoreAppsTableViewCell::kIdentifier);
    }
    cell->configureWithApp(appAt(indexPath));
    return cell;
}

std::shared_ptr<ui::View> MoreAppsViewcontroller::tableViewViewForHeaderInSection(ui::TableView&, std::size_t section) {
    auto header = std::make_shared<ui::View>(gfx::Rect(0, 0, 320, kHeaderHeight));
    header->setBackgroundColor(gfx::Color::fromRGB255(217, 217, 217));
    auto background = std::make_shared<ui::ImageView>(ui::NamedImages::image("TuvPersonsBkg.png"));
    // The background is inset by one point at the top and bottom, which leaves the header's grey
    // as a thin line along both edges.
    background->setFrame(gfx::Rect(0, 1, header->frame().width(), kHeaderHeight - 2));
    header->addSubview(background);
    auto label = std::make_shared<ui::Label>(gfx::Rect(10, 0, 310, kHeaderHeight));
    label->setBackgroundColor(gfx::Color::clear());
    label->setFont(gfx::Font::named("Arial-BoldMT", 11).value_or(gfx::Font::boldSystemFont(11)));
    label->setTextColor(gfx::Color(0.2, 0.2, 0.2, 1));
    // The title follows the section's own flag, since the first section need not be the installed
    // one.
    const bool installed = section < sections_.size() && sections_[section].installed;
    label->setText(localized(installed ? "MoreAppsSectionInstalled" : "MoreAppsSectionMoreApps"));
    header->addSubview(label);
    return header;
}

void MoreAppsViewcontroller::tableViewWillDisplayCellForRowAtIndexPath(ui::TableView&, ui::TableViewCell& cell,
                                                                      ui::IndexPath indexPath) {
    ContentListLook::colourRow(cell, indexPath.row);
}

void MoreAppsViewcontroller::tableViewDidSelectRowAtIndexPath(ui::TableView& table, ui::IndexPath indexPath) {
    if (auto app = appAt(indexPath)) app->switchToApplication();
    // The row is deselected even when no app was found for it, so it does not stay highlighted.
    table.deselectRowAtIndexPath(indexPath, true);
}
