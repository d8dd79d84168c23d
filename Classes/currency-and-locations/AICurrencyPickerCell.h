#pragma once

#include <memory>
#include <string>

#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/TableViewCell.h"

// A wheel row of the converter: a flag and a country name, with a line along the bottom edge.
// From the interface file "AICurrencyPickerCell", whose subviews "flag" and "name" it shows.
class AICurrencyPickerCell : public ui::TableViewCell {
public:
    static constexpr const char* kInterfaceName = "AICurrencyPickerCell";

    std::string className() const override { return "AICurrencyPickerCell"; }
    // The cell the file holds as its first object; nullptr (with a log line) when it fails.
    static std::shared_ptr<AICurrencyPickerCell> loadFromInterface();
    void awakeFromInterface() override;

    bool showSeparatorLine() const { return showSeparatorLine_; }
    void setShowSeparatorLine(bool show);
    std::string nameString() const;
    void setNameString(const std::string& name);
    std::shared_ptr<gfx::Image> flagImage() const;
    void setFlagImage(std::shared_ptr<gfx::Image> image);

    const std::shared_ptr<ui::ImageView>& separatorLineImageView() const { return separatorLineImageView_; }

private:
    std::shared_ptr<ui::ImageView> flag_;
    std::shared_ptr<ui::Label> name_;
    std::shared_ptr<ui::ImageView> separatorLineImageView_;
    bool showSeparatorLine_ = true;
};
