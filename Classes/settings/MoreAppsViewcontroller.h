#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/NotificationCenter.h"
#include "settings/MoreAppsModel.h"
#include "settings/MoreAppsTableViewCell.h"
#include "shell/AIBaseViewController.h"
#include "ui/TableView.h"
#include "ui/TableViewDataSource.h"
#include "ui/TableViewDelegate.h"

// The bank's other apps: those the desktop can open first, the others after them. The feed
// is fetched once per screen; which app is installed is read again at every reload.
class MoreAppsViewcontroller : public AIBaseViewController,
                               public ui::TableViewDataSource,
                               public ui::TableViewDelegate,
                               public MoreAppsModelDelegate {
public:
    static constexpr double kRowHeight = 60;
    static constexpr double kHeaderHeight = 23;

    // One section of the list as the last reload saw it.
    struct Section {
        bool installed;
        std::vector<std::shared_ptr<Application>> apps;
    };
    // Installed apps first; a section only for a kind that has apps.
    static std::vector<Section> sectionsOf(const MoreAppsModel& model);

    // Starts the fetch; the view is still unloaded.
    MoreAppsViewcontroller();
    ~MoreAppsViewcontroller() override;

    std::string className() const override { return "MoreAppsViewcontroller"; }
    void bindInterface(ui::InterfaceBindings& bindings) override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    const std::shared_ptr<MoreAppsModel>& model() const { return model_; }
    const std::shared_ptr<ui::TableView>& moreAppsTableView() const { return moreAppsTableView_; }
    const std::vector<Section>& sections() const { return sections_; }
    void reloadList();

    void moreAppsDataReady() override { reloadList(); }
    void setImageForAppAtIndex(const std::shared_ptr<gfx::Image>&, std::size_t) override {}
    void imageUpdated() override { reloadList(); }
    void moreAppsDataDownloadFailed() override {}
    bool respondsToMoreAppsDataDownloadFailed() const override { return true; }

    std::size_t numberOfSectionsInTableView(ui::TableView& table) override;
    std::size_t tableViewNumberOfRowsInSection(ui::TableView& table, std::size_t section) override;
    std::shared_ptr<ui::TableViewCell> tableViewCellForRowAtIndexPath(ui::TableView& table, ui::IndexPath indexPath) override;
    std::optional<double> tableViewHeightForRowAtIndexPath(ui::TableView&, ui::IndexPath) override { return kRowHeight; }
    std::optional<double> tableViewHeightForHeaderInSection(ui::TableView&, std::size_t) override { return kHeaderHeight; }
    std::shared_ptr<ui::View> tableViewViewForHeaderInSection(ui::TableView& table, std::size_t section) override;
    void tableViewWillDisplayCellForRowAtIndexPath(ui::TableView&, ui::TableViewCell& cell, ui::IndexPath indexPath) override;
    void tableViewDidSelectRowAtIndexPath(ui::TableView& table, ui::IndexPath indexPath) override;

private:
    std::shared_ptr<Application> appAt(ui::IndexPath indexPath) const;

    std::shared_ptr<MoreAppsModel> model_;
    std::shared_ptr<ui::TableView> moreAppsTableView_;
    std::shared_ptr<MoreAppsTableViewCell> moreAppsTableViewCell_;
    std::vector<Section> sections_;
    core::ObserverToken foregroundToken_;
};
