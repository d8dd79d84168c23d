/*
 * Fills a list row from an app record: the views are looked up when the interface wakes and set
 * again each time the cell is configured.
 */
#include "settings/MoreAppsTableViewCell.h"

#include "shell/IdentifiedSubview.h"

void MoreAppsTableViewCell::awakeFromInterface() {
    ui::TableViewCell::awakeFromInterface();
    titleLabel_ = IdentifiedSubview::find<ui::Label>(sharedView(), "titleLabel");
    descriptionLabel_ = IdentifiedSubview::find<ui::Label>(sharedView(), "descriptionLabel");
    appImageView_ = IdentifiedSubview::find<ui::ImageView>(sharedView(), "appImageView");
}

void MoreAppsTableViewCell::configureWithApp(const std::shared_ptr<Application>& app) {
    app_ = app;
    setAccessoryType(ui::TableViewCellAccessoryType::None);
    setAccessoryView(nullptr);
    // The texts and image are set even for a null app, since a reused cell would otherwise keep
    // its previous content; a view that was not found is skipped.
    if (titleLabel_) titleLabel_->setText(app ? app->title() : std::string());
    if (descriptionLabel_) descriptionLabel_->setText(app ? app->shortDescription() : std::string());
    if (appImageView_) appImageView_->setImage(app ? app->icon() : nullptr);
}
