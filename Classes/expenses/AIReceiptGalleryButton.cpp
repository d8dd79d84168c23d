/*
 * Draws one gallery tile for a receipt, a tag or a plain text, as given to setObject(). Labels and
 * badge are made on first use and then kept, so a reused tile must reset what an earlier object
 * left, such as the amount text. setEditable() reads that text to decide about the count badge,
 * and editButton() needs the badge to exist before it can place the delete button.
 */
#include "expenses/AIReceiptGalleryButton.h"

#include <algorithm>
#include <cmath>

#include "ZIRaradoroz/RMLocalizedString.h"
#include "core/Format.h"
#include "currency-and-locations/BizCurrency.h"
#include "expenses/BizReceipt.h"
#include "gfx/TextLayout.h"
#include "ui/NamedImages.h"
#include "ui/Screen.h"

namespace {

const gfx::Color kTileGrey(0.2, 0.2, 0.2, 1);

// Falls back to the bold system font of the same size if the named font is not available.
gfx::Font arialBold(double size) { return gfx::Font::named("Arial-BoldMT", size).value_or(gfx::Font::boldSystemFont(size)); }

std::shared_ptr<ui::Label> clearLabel(const gfx::Rect& frame, double fontSize, const gfx::Color& colour,
                                      gfx::TextAlignment alignment) {
    auto label = std::make_shared<ui::Label>(frame);
    label->setFont(arialBold(fontSize));
    label->setTextColor(colour);
    label->setTextAlignment(alignment);
    label->setBackgroundColor(gfx::Color::clear());
    label->setUserInteractionEnabled(false);
    return label;
}

// No receipts and one receipt share the single icon; two or more get the other.
const char* receiptIcon(std::size_t receipts) { return receipts < 2 ? "TuvSingleReceiptIcon.png" : "TuvMultiReceiptIcon.png"; }

}  // namespace

gfx::Font AIReceiptGalleryButton::badgeFont() { return arialBold(14); }

double AIReceiptGalleryButton::badgeWidth(const std::string& countText, double screenScale) {
    const double text = gfx::TextLayout(countText, badgeFont()).measure({40, 20}).width;
    // Padding is added to the measured text and the fraction dropped: a text 8.7 wide gives 34 at
    // scale 2 and 32 at scale 1, unless the minimum width is larger.
    return std::max(kMinimumBadgeWidth, std::trunc(text + (screenScale >= 2 ? 26 : 24)));
}

void AIReceiptGalleryButton::setObject(ReceiptGalleryObject object) {
    object_ = std::move(object);
    // If more than one value is set, the receipt wins over the tag and the tag over the text. With
    // none, the old content stays in place but the tile is hidden and takes no touches.
    if (object_.receipt) fillWithReceipt(*object_.receipt);
    else if (object_.tag) fillWithTag(*object_.tag);
    else if (object_.text) fillWithString(*object_.text);
    const bool shown = !object_.isNothing();
    setUserInteractionEnabled(shown);
    setHidden(!shown);
}

void AIReceiptGalleryButton::setEditable(bool editable) {
    if (deleteBadge_) {
        deleteBadge_->setEnabled(editable);
        deleteBadge_->setHidden(!editable);
    }
    // An amount text marks a receipt tile, whose count badge is hidden already and must not
    // reappear when editing ends.
    if (badgeView_ && (!amountLabel_ || amountLabel_->text().empty())) badgeView_->setHidden(editable);
}

std::shared_ptr<ui::Button> AIReceiptGalleryButton::editButton() {
    if (deleteBadge_) return deleteBadge_;
    // The delete button takes its vertical position from the count badge, so it cannot be made
    // before a fill has created one.
    if (!badgeView_) return nullptr;
    deleteBadge_ = std::make_shared<ui::Button>(ui::ButtonType::Custom);
    deleteBadge_->setFrame({kBadgeX, badgeView_->frame().y(), kDeleteBadgeSize, kDeleteBadgeSize});
    deleteBadge_->setImage(ui::NamedImages::image("badge_delete.png"));
    deleteBadge_->setAccessibilityIdentifier("gallery.deleteBadge");
    // Starts out of use; setEditable() turns it on.
    deleteBadge_->setEnabled(false);
    deleteBadge_->setHidden(true);
    addSubview(deleteBadge_);
    return nullptr;
}

void AIReceiptGalleryButton::refreshBadgeWithNumber(int number) {
    // Must come first, because the lines below use the badge and its label unchecked.
    makeBadge();
    const std::string text = core::format("%d", number);
    countLabel_->setText(text);
    const double width = badgeWidth(text, ui::Screen::main().scale());
    const gfx::Rect frame = badgeView_->frame();
    badgeView_->setFrame({frame.x(), frame.y(), width, frame.height()});
    countLabel_->setFrame({0, 0, width, frame.height() - 2});
}

void AIReceiptGalleryButton::makeNameLabel() {
    if (nameLabel_) return;
    const gfx::Rect bounds = this->bounds();
    // The label is 20 high but starts 10 above the bottom edge, so half of it hangs below the
    // tile: at a height of 110 it runs from 100 to 120.
    nameLabel_ = clearLabel({0, bounds.height() - 10, bounds.width(), 20}, 12, kTileGrey, gfx::TextAlignment::Center);
    addSubview(nameLabel_);
}

void AIReceiptGalleryButton::makeAmountLabel() {
    if (amountLabel_) return;
    amountLabel_ = clearLabel({16, 90, 72, 15}, 15, kTileGrey, gfx::TextAlignment::Right);
    amountLabel_->setAdjustsFontSizeToFitWidth(true);
    amountLabel_->setMinimumFontSize(9);
    addSubview(amountLabel_);
}

void AIReceiptGalleryButton::makeBadge() {
    if (badgeView_) return;
    auto image = ui::NamedImages::image("badge_number.png");
    const double height = image ? image->size().height : 0;
    // The 17 point cap keeps the left end undistorted when a longer count widens the badge.
    badgeView_ = std::make_shared<ui::ImageView>(image ? image->stretchable(17, 0) : nullptr);
    badgeView_->setFrame({kBadgeX, kBadgeY, kMinimumBadgeWidth, height});
    badgeView_->setUserInteractionEnabled(false);
    countLabel_ = clearLabel({0, 0, kMinimumBadgeWidth, height - 2}, 14, gfx::Color(1, 1, 1, 1), gfx::TextAlignment::Center);
    countLabel_->setAutoresizingMask(ui::FlexibleWidth);
    badgeView_->addSubview(countLabel_);
    addSubview(badgeView_);
}

void AIReceiptGalleryButton::fillWithReceipt(const APReceipt& receipt) {
    setBackgroundImage(ui::NamedImages::image("TuvSingleReceiptFadedIcon.png"));
    makeNameLabel();
    const auto title = receipt.title().value_or("");
    nameLabel_->setText(title.empty() ? rmLocalizedString("ReceiptNoTitleKey") : title);
    makeAmountLabel();
    amountLabel_->setText(BizCurrency::stringFromNumber(receipt.amount().value_or(core::Decimal::zero())));
    // The badge is made although a receipt shows no count, since the delete button needs its
    // position.
    refreshBadgeWithNumber(0);
    badgeView_->setHidden(true);
}

void AIReceiptGalleryButton::fillWithTag(const APTag& tag) {
    const auto count = tag.receipts().size();
    setBackgroundImage(ui::NamedImages::image(receiptIcon(count)));
    makeNameLabel();
    const auto title = tag.title().value_or("");
    nameLabel_->setText(title.empty() ? rmLocalizedString("ReceiptUntitledTagKey") : title);
    // Emptied so that setEditable() no longer takes a reused tile for a receipt.
    if (amountLabel_) amountLabel_->setText("");
    refreshBadgeWithNumber(static_cast<int>(count));
    badgeView_->setHidden(false);
}

void AIReceiptGalleryButton::fillWithString(const std::string& text) {
    makeNameLabel();
    nameLabel_->setText(text);
    if (amountLabel_) amountLabel_->setText("");
    // The tile for adding a category is recognised by its localized text and gets neither count
    // nor receipt icon. Other texts go on to show a count.
    if (text == rmLocalizedString("ReceiptGalleryAddCategoryKey")) {
        setBackgroundImage(ui::NamedImages::image("icon_newrecepitgroup.png"));
        if (badgeView_) badgeView_->setHidden(true);
        return;
    }
    const auto receipts = BizReceipt::receiptsWithSource(1);
    // A missing list counts as 0 and so gets the single icon.
    const auto count = receipts ? receipts->size() : 0;
    setBackgroundImage(ui::NamedImages::image(receiptIcon(count)));
    refreshBadgeWithNumber(static_cast<int>(count));
    badgeView_->setHidden(false);
}
