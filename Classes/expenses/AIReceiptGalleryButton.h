#pragma once

#include <memory>
#include <string>

#include "expenses/ReceiptGalleryObject.h"
#include "gfx/Font.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Label.h"

// One tile of the receipt gallery: an icon by what it shows, a name under it, the amount of a
// receipt or a count badge at the top right corner, and a delete badge there in edit mode.
class AIReceiptGalleryButton : public ui::Button {
public:
    static constexpr double kBadgeX = 73;
    static constexpr double kBadgeY = -4;
    static constexpr double kMinimumBadgeWidth = 34;
    static constexpr double kDeleteBadgeSize = 34;

    AIReceiptGalleryButton() : ui::Button(ui::ButtonType::Custom) {}
    std::string className() const override { return "AIReceiptGalleryButton"; }

    const ReceiptGalleryObject& object() const { return object_; }
    // Fills the tile by the object's kind; nothing hides the tile.
    void setObject(ReceiptGalleryObject object);
    // Shows and enables the delete badge; a tile without an amount hides its count badge meanwhile.
    void setEditable(bool editable);
    // The delete badge. The first call after the count badge exists makes it and answers none;
    // without a count badge none is made.
    std::shared_ptr<ui::Button> editButton();
    void refreshBadgeWithNumber(int number);

    const std::shared_ptr<ui::Label>& nameLabel() const { return nameLabel_; }
    const std::shared_ptr<ui::Label>& amountLabel() const { return amountLabel_; }
    const std::shared_ptr<ui::ImageView>& badgeView() const { return badgeView_; }
    const std::shared_ptr<ui::Label>& countLabel() const { return countLabel_; }
    const std::shared_ptr<ui::Button>& deleteBadge() const { return deleteBadge_; }

    // The count text's width in the badge font within 40 x 20, plus 26 at scale 2 or more and 24
    // otherwise, cut to whole points; at least 34.
    static double badgeWidth(const std::string& countText, double screenScale);
    static gfx::Font badgeFont();

private:
    void fillWithReceipt(const APReceipt& receipt);
    void fillWithTag(const APTag& tag);
    void fillWithString(const std::string& text);
    void makeNameLabel();
    void makeAmountLabel();
    void makeBadge();

    ReceiptGalleryObject object_;
    std::shared_ptr<ui::Label> nameLabel_;
    std::shared_ptr<ui::Label> amountLabel_;
    std::shared_ptr<ui::ImageView> badgeView_;
    std::shared_ptr<ui::Label> countLabel_;
    std::shared_ptr<ui::Button> deleteBadge_;
};
