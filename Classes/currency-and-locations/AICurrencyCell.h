#pragma once

#include <memory>
#include <string>

#include "currency-and-locations/APCurrencyExchange.h"
#include "shell/AILabel.h"
#include "ui/ImageView.h"
#include "ui/TableViewCell.h"

// A row of the rate list: the from currency's flag, name and unit, what that many units cost in
// the to currency at the selected exchange type, and the to currency's flag and name. In the
// editing mode a disclosure arrow slides in from beyond the right edge. From the interface file
// "AICurrencyCell", whose subviews carry the outlet names as identifiers.
class AICurrencyCell : public ui::TableViewCell {
public:
    static constexpr const char* kInterfaceName = "AICurrencyCell";
    static constexpr double kArrowInsideX = 300;
    static constexpr double kArrowOutsideX = 320;
    static constexpr double kFlagInsideX = 258;
    static constexpr double kFlagOutsideX = 278;

    std::string className() const override { return "AICurrencyCell"; }
    static std::shared_ptr<AICurrencyCell> loadFromInterface();
    void awakeFromInterface() override;

    const std::shared_ptr<APCurrencyExchange>& currencyExchange() const { return currencyExchange_; }
    void setCurrencyExchange(std::shared_ptr<APCurrencyExchange> exchange);

    void setArrowInsideCell();
    void setArrowOutsideCell();
    bool arrowIsOutsideCell() const;

    std::shared_ptr<gfx::Image> flagImage() const { return flagView_ ? flagView_->image() : nullptr; }
    void setFlagImage(std::shared_ptr<gfx::Image> image);
    std::shared_ptr<gfx::Image> flagNorway() const { return norwayFlag_ ? norwayFlag_->image() : nullptr; }
    void setFlagNorway(std::shared_ptr<gfx::Image> image);
    std::shared_ptr<gfx::Image> bkgImage() const { return bkgImageView_ ? bkgImageView_->image() : nullptr; }
    void setBkgImage(std::shared_ptr<gfx::Image> image);
    const std::shared_ptr<AILabel>& name() const { return name_; }
    const std::shared_ptr<AILabel>& unit() const { return unit_; }
    const std::shared_ptr<AILabel>& median() const { return median_; }
    const std::shared_ptr<AILabel>& name2() const { return name2_; }
    const std::shared_ptr<ui::ImageView>& moreArrow() const { return moreArrow_; }
    const std::shared_ptr<ui::ImageView>& norwayFlag() const { return norwayFlag_; }

    // The price of `unit` units of the from currency in the to currency ("%0.3f"), or "-".
    static std::string rateText(const APCurrencyExchange& exchange);

private:
    void placeArrow(double flagX, double arrowX);

    std::shared_ptr<ui::ImageView> flagView_;
    std::shared_ptr<AILabel> name_;
    std::shared_ptr<AILabel> unit_;
    std::shared_ptr<AILabel> median_;
    std::shared_ptr<ui::ImageView> norwayFlag_;
    std::shared_ptr<AILabel> name2_;
    std::shared_ptr<ui::ImageView> moreArrow_;
    std::shared_ptr<ui::ImageView> bkgImageView_;
    std::shared_ptr<APCurrencyExchange> currencyExchange_;
};
