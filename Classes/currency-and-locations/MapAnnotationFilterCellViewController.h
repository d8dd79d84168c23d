#pragma once

#include <memory>
#include <string>

#include "ui/ImageView.h"
#include "ui/InterfaceBindings.h"
#include "ui/Label.h"
#include "ui/TableViewCell.h"

// The table cell of a list that edits the location filters: a title label, the kind's
// icon and a selection mark, bound from its interface file.
class MapAnnotationFilterCellViewController : public ui::TableViewCell, public ui::InterfaceOwner {
public:
    static constexpr const char* kClassName = "MapAnnotationFilterCellViewController";

    std::string className() const override { return kClassName; }
    std::string ownerName() const override { return kClassName; }
    void bindInterface(ui::InterfaceBindings& bindings) override;

    const std::shared_ptr<ui::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<ui::ImageView>& iconImage() const { return iconImage_; }
    const std::shared_ptr<ui::ImageView>& selectionImage() const { return selectionImage_; }
    const std::string& titleText() const { return titleText_; }
    void setTitleText(std::string text) { titleText_ = std::move(text); }

private:
    std::shared_ptr<ui::Label> titleLabel_;
    std::shared_ptr<ui::ImageView> iconImage_;
    std::shared_ptr<ui::ImageView> selectionImage_;
    std::string titleText_;
};
