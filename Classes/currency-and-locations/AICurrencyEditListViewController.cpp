/*
 * Shows the two currencies of one pair as two fixed rows and writes a picked currency straight
 * back into that pair. Each row is a cell that is built once and kept, so a change is drawn by
 * refreshing that cell and needs no table reload. A tap records the row and pushes the picker;
 * didSelectCurrency later uses the record to choose the side, then updates the pair and its cell
 * and saves. Set the pair before the rows are first asked for, because a cell reads its currency
 * when it is built.
 */
#include "currency-and-locations/AICurrencyEditListViewController.h"

#include "ZIRaradoroz/RMLocalizedString.h"
#include "currency-and-locations/AIReceiptCurrencyPickerViewController.h"
#include "currency-and-locations/BizCurrency.h"
#include "currency-and-locations/CurrencyFlags.h"
#include "shell/AIBaseNavigationController.h"
#include "ui/NamedImages.h"

namespace {

const gfx::Color kTextColor = gfx::Color::fromWhite(0.2, 1);

// Font::named gives no value when the font is missing; the system font of the same size and weight
// then takes its place. The argument of value_or is evaluated either way, so the fallback font is
// made on each call.
gfx::Font arial(bool bold, double size) {
    return gfx::Font::named(bold ? "Arial-BoldMT" : "Arial", size).value_or(bold ? gfx::Font::boldSystemFont(size)
                                                                                 : gfx::Font::systemFont(size));
}

}  // namespace

void AICurrencyEditListViewController::viewDidLoad() {
    if (auto background = baseBackgroundImageView()) background->setImage(ui::NamedImages::image("TuvPersonsBkg.png"));
    if (auto table = baseTableView()) {
        table->setBackgroundColor(gfx::Color::clear());
        // The content is fixed: a header of 30 and two rows of 50 make 130 points, before any
        // margins of the table itself. With scrolling off, rows added later could end up out of
        // reach.
        table->setScrollEnabled(false);
        table->setTableHeaderView(tableHeaderForController());
    }
    auto item = navigationItem();
    item->setLeftBarButtonItem(backBarButtonItem());
    item->setTitleView(titleLabelWithText(rmLocalizedString("CurrencyEditListTitleKey")));
    AIBaseTableViewController::viewDidLoad();
}

std::shared_ptr<ui::View> AICurrencyEditListViewController::tableHeaderForController() {
    // The label is inset evenly: 20 + 280 + 20 = 320 across and 5 + 20 + 5 = 30 down. These are
    // fixed numbers, not taken from the table's width.
    auto header = std::make_shared<ui::View>(gfx::Rect(0, 0, 320, 30));
    header->setBackgroundColor(gfx::Color::clear());
    auto label = std::make_shared<ui::Label>(gfx::Rect(20, 5, 280, 20));
    label->setContentMode(ui::ContentMode::Center);
    label->setFont(arial(true, 11));
    label->setBackgroundColor(gfx::Color::clear());
    label->setTextColor(kTextColor);
    label->setShadowColor(gfx::Color::fromWhite(1, 1));
    label->setShadowOffset({0, 1});
    label->setText(rmLocalizedString("CurrencyEditListTableHeaderKey"));
    header->addSubview(label);
    return header;
}

std::shared_ptr<AILabel> AICurrencyEditListViewController::defaultLabelStartingAtPoint(gfx::Point point, const gfx::Color& color,
                                                                                     bool bold) {
    // The size is zero, so nothing shows until a caller sets a text and calls sizeToFit, as
    // makeRow and refreshContentOfCell do.
    auto label = std::make_shared<AILabel>(gfx::Rect(point.x, point.y, 0, 0));
    label->setTextColor(color);
    label->setHighlightedTextColor(gfx::Color::fromWhite(1, 1));
    label->setBackgroundColor(gfx::Color::clear());
    label->setFont(arial(bold, 14));
    return label;
}

// The tag is how a view is found again: makeRow and refreshContentOfCell look it up with
// viewWithTag. Two views with one tag in the same cell would make that lookup ambiguous.
void AICurrencyEditListViewController::addView(const std::shared_ptr<ui::View>& view, ui::View& parent, int tag) {
    view->setTag(tag);
    parent.addSubview(view);
}

// Builds the layout that both rows share, with the labels and the flag still empty. It is static
// and knows nothing of the pair; makeRow fills in the content.
std::shared_ptr<ui::TableViewCell> AICurrencyEditListViewController::defaultCell() {
    auto cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Default, "");
    cell->setSelectedBackgroundView(std::make_shared<ui::ImageView>(ui::NamedImages::image("TuvSelectedTableCellGreenBkg.png")));
    auto content = cell->contentView();
    addView(defaultLabelStartingAtPoint({25, 18}, kTextColor, true), *content, kTitleTag);
    addView(defaultLabelStartingAtPoint({140, 18}, kTextColor, false), *content, kNameTag);
    // The flag is later given a width of 24, so it spans 105 to 129 and leaves 11 points before
    // the name at 140. The title has the 80 points from 25 to 105; a longer translation would run
    // under the flag.
    addView(std::make_shared<ui::ImageView>(gfx::Rect(105, 14, 0, 0)), *content, kFlagTag);
    auto accessory = std::make_shared<ui::ImageView>(ui::NamedImages::image("accessorydisclosure_dark.png"));
    accessory->setHighlightedImage(ui::NamedImages::image("accessorydisclosure_white.png"));
    accessory->sizeToFit();
    cell->setAccessoryView(accessory);
    return cell;
}

// A null currency clears both the name and the flag. A subview that is missing or of another type
// is skipped, because the cast then gives null.
void AICurrencyEditListViewController::refreshContentOfCell(ui::TableViewCell& cell, const std::shared_ptr<APCurrency>& currency) {
    if (auto name = std::dynamic_pointer_cast<ui::Label>(cell.contentView()->viewWithTag(kNameTag))) {
        name->setText(currency ? currency->localizedCurrencyName() : std::string());
        // The label has to be fitted again after each new text, or a longer name would be cut at
        // the width of the previous one.
        name->sizeToFit();
    }
    if (auto flag = std::dynamic_pointer_cast<ui::ImageView>(cell.contentView()->viewWithTag(kFlagTag))) {
        flag->setImage(currency ? CurrencyFlags::flag(currency->iso()) : nullptr);
        flag->setContentMode(ui::ContentMode::ScaleAspectFit);
        // The origin set in defaultCell is kept and the size replaced, since the view was created
        // at 0 by 0. Aspect fit keeps a flag that isn't square in proportion within the 24 by 24
        // box.
        gfx::Rect frame = flag->frame();
        flag->setFrame({frame.x(), frame.y(), 24, 24});
    }
}

// The title is set here once; later refreshes touch the name and the flag, not the title.
std::shared_ptr<ui::TableViewCell> AICurrencyEditListViewController::makeRow(const char* titleKey,
                                                                            const std::shared_ptr<APCurrency>& currency) {
    auto cell = defaultCell();
    if (auto title = std::dynamic_pointer_cast<ui::Label>(cell->contentView()->viewWithTag(kTitleTag))) {
        title->setText(rmLocalizedString(titleKey));
        title->sizeToFit();
    }
    refreshContentOfCell(*cell, currency);
    return cell;
}

// The pair is read on the first call and not again, so a pair set afterwards does not reach a cell
// that already exists. Without a pair the row shows its title alone.
const std::shared_ptr<ui::TableViewCell>& AICurrencyEditListViewController::fromCell() {
    if (!fromCell_) fromCell_ = makeRow("CurrencyEditListFromKey", currencyExchange_ ? currencyExchange_->fromCurrency() : nullptr);
    return fromCell_;
}

const std::shared_ptr<ui::TableViewCell>& AICurrencyEditListViewController::toCell() {
    if (!toCell_) toCell_ = makeRow("CurrencyEditListToKey", currencyExchange_ ? currencyExchange_->toCurrency() : nullptr);
    return toCell_;
}

void AICurrencyEditListViewController::tableViewWillDisplayCellForRowAtIndexPath(ui::TableView&, ui::TableViewCell& cell,
                                                                                ui::IndexPath indexPath) {
    // Row 0 gets the lighter 0.996 and row 1 the slightly darker 0.961.
    cell.setBackgroundColor(gfx::Color::fromWhite(indexPath.row % 2 == 1 ? 0.961 : 0.996, 1));
}

std::shared_ptr<ui::TableViewCell> AICurrencyEditListViewController::tableViewCellForRowAtIndexPath(ui::TableView&,
                                                                                                  ui::IndexPath indexPath) {
    return indexPath.row == 0 ? fromCell() : toCell();
}

void AICurrencyEditListViewController::tableViewDidSelectRowAtIndexPath(ui::TableView&, ui::IndexPath indexPath) {
    auto navigation = std::dynamic_pointer_cast<AIBaseNavigationController>(navigationController());
    if (!navigation || !currencyExchange_) return;
    const bool from = indexPath.row == 0;
    // Recorded because the picker's answer carries a currency but not the side it is meant for.
    editedRow_ = indexPath.row;
    auto picker = std::make_shared<AIReceiptCurrencyPickerViewController>();
    // The cast works because this class also derives from the delegate interface; the picker gets
    // this same controller, not a separate object.
    picker->setDelegate(std::dynamic_pointer_cast<AIReceiptCurrencyPickerDelegate>(sharedController()));
    picker->setTitle(rmLocalizedString(from ? "CurrencyEditListFraTitleKey" : "CurrencyEditListToTitleKey"));
    picker->setSelectedCurrency(from ? currencyExchange_->fromCurrency() : currencyExchange_->toCurrency());
    navigation->pushViewController(picker, true);
}

// The row record is not cleared here, so a second answer from the same picker changes the same
// side again. A null currency leaves the pair as it was.
void AICurrencyEditListViewController::didSelectCurrency(const std::shared_ptr<APCurrency>& currency) {
    if (!currencyExchange_ || !currency) return;
    // The row opened last decides; the table's selection is gone once the editor shows again.
    std::size_t row = editedRow_.value_or(0);
    // The selection is asked for when no row was recorded. If there is none either, row stays 0
    // and the from currency is changed.
    if (auto table = baseTableView(); table && !editedRow_)
        if (auto selected = table->indexPathForSelectedRow()) row = selected->row;
    if (row == 0) {
        currencyExchange_->setFromCurrency(currency);
        refreshContentOfCell(*fromCell(), currency);
    } else {
        currencyExchange_->setToCurrency(currency);
        refreshContentOfCell(*toCell(), currency);
    }
    // Stored at once: a rate list parsed before the next save would read the pair as a default
    // pair and could delete it.
    BizCurrency::save();
}
