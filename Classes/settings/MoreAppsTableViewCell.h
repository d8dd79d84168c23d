#pragma once

#include <memory>

#include "settings/Application.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/TableViewCell.h"

// A row of the more-apps list: the app's icon, title and short description.
class MoreAppsTableViewCell : public ui::TableViewCell {
public:
    static constexpr const char* kIdentifier = "MoreAppsListCell";
    static constexpr const char* kInterfaceName = "MoreAppsTableViewCell";

    std::string className() const override { return "MoreAppsTableViewCell"; }
    // Finds its views by the identifiers "titleLabel", "descriptionLabel" and "appImageView".
    void awakeFromInterface() override;

    void configureWithApp(const std::shared_ptr<Application>& app);

    const std::shared_ptr<ui::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<ui::Label>& descriptionLabel() const { return descriptionLabel_; }
    const std::shared_ptr<ui::ImageView>& appImageView() const { return appImageView_; }
    const std::shared_ptr<Application>& app() const { return app_; }

private:
    std::shared_ptr<ui::Label> titleLabel_;
    std::shared_ptr<ui::Label> descriptionLabel_;
    std::shared_ptr<ui::ImageView> appImageView_;
    std::shared_ptr<Application> app_;
};
