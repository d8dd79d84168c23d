#pragma once

#include <memory>
#include <string>

#include "shell/AIWallViewCell.h"
#include "sms-bank/AISMSBankBaseWallCellDelegate.h"
#include "sms-bank/AISMSBankTableViewCell.h"
#include "sms-bank/APBankTableCell.h"
#include "store/FetchedResultsController.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/InterfaceBindings.h"
#include "ui/Label.h"
#include "ui/TableView.h"
#include "ui/TableViewDataSource.h"
#include "ui/TableViewDelegate.h"

// An SMS form card: a header with the title and an information button, a table of the form's
// rows read through a fetched-results controller, and a footer with the send button. A tap on
// an account or friend row slides a pick list over the card. The forms derive from it.
class AISMSBankBaseWallCell : public AIWallViewCell,
                              public ui::InterfaceOwner,
                              public ui::TableViewDataSource,
                              public ui::TableViewDelegate,
                              public store::FetchedResultsControllerDelegate {
public:
    static constexpr const char* kInterfaceName = "AISMSBankBaseWallCell";
    static constexpr double kWidth = 282;
    static constexpr double kRowHeight = 44;
    static constexpr double kSlideDuration = 0.3;

    std::string className() const override { return "AISMSBankBaseWallCell"; }
    std::string ownerName() const override { return className(); }
    void bindInterface(ui::InterfaceBindings& bindings) override;

    // A card of the class made and fetched for its host (none for a class that is no card):
    // its interface file loaded, organized, its rows fetched.
    static std::shared_ptr<AISMSBankBaseWallCell> makeCard(const std::string& className,
                                                           const std::shared_ptr<AISMSBankBaseWallCellDelegate>& host);
    // Loads the card's interface file with the card as owner.
    bool loadInterface();

    virtual void organizeCellAfterNibLoad();
    virtual void placeViews();
    virtual std::shared_ptr<store::FetchedResultsController> fetchedResultsControllerForWallCell() { return nullptr; }
    // The form's information text, after its tracking event; empty for a class without one.
    virtual std::string infoText();
    virtual void didPressHeaderButton(ui::InterfaceObject& sender);
    virtual void didPressFooterButton(ui::InterfaceObject& sender) { (void)sender; }
    virtual void clickedCheckboxIndexPath(ui::IndexPath indexPath) { (void)indexPath; }
    virtual void fillCell(AISMSBankTableViewCell& cell) { (void)cell; }

    std::shared_ptr<AISMSBankBaseWallCellDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<AISMSBankBaseWallCellDelegate>& delegate) { delegate_ = delegate; }
    // Creates one from fetchedResultsControllerForWallCell when none is set.
    std::shared_ptr<store::FetchedResultsController> fetchedResultsController();
    void setFetchedResultsController(std::shared_ptr<store::FetchedResultsController> controller);
    // Fetches the rows and shows them; false (rows empty) when the fetch fails.
    bool performFetch();

    const std::shared_ptr<ui::View>& contentView() const { return contentView_; }
    const std::shared_ptr<ui::View>& headerView() const { return headerView_; }
    const std::shared_ptr<ui::View>& bodyView() const { return bodyView_; }
    const std::shared_ptr<ui::View>& footerView() const { return footerView_; }
    const std::shared_ptr<ui::TableView>& wallCellTableView() const { return wallCellTableView_; }
    const std::shared_ptr<ui::Button>& headerButton() const { return headerButton_; }
    const std::shared_ptr<ui::Button>& footerButton() const { return footerButton_; }
    const std::shared_ptr<ui::Button>& backButton() const { return backButton_; }
    const std::shared_ptr<ui::Label>& wallTitleLabel() const { return wallTitleLabel_; }
    const std::shared_ptr<ui::Label>& wallTitleNarrowLabel() const { return wallTitleNarrowLabel_; }
    const std::shared_ptr<ui::Label>& buttonTextLabel() const { return buttonTextLabel_; }
    const std::shared_ptr<AISMSBankBaseWallCell>& checklistCell() const { return checklistCell_; }
    const std::shared_ptr<ui::TextField>& passwordTextField() const { return passwordTextField_; }

    // The fetched form rows, in position order.
    std::vector<std::shared_ptr<APBankTableCell>> rows() const;
    // The row cell the table shows for a form row, once laid out.
    std::shared_ptr<AISMSBankTableViewCell> visibleCellForRow(const std::shared_ptr<APBankTableCell>& row) const;

    static std::string messageFromMessageCell(const std::shared_ptr<APBankTableCell>& row);
    void sendSMSWithMessage(const std::string& message, const std::string& trackingPath, const std::string& pageName,
                            const std::string& appletName, bool holdsSecret = false);
    void presentOnNavigationController(const std::shared_ptr<ui::ViewController>& screen);

    void addChecklistForIndexPathClicked(ui::IndexPath indexPath);
    void showChecklistCell(const std::shared_ptr<AISMSBankBaseWallCell>& checklist);
    void hideChecklistCell();
    void hideChecklistAnimationStop();

    // Table.
    std::size_t numberOfSectionsInTableView(ui::TableView& table) override;
    std::size_t tableViewNumberOfRowsInSection(ui::TableView& table, std::size_t section) override;
    std::shared_ptr<ui::TableViewCell> tableViewCellForRowAtIndexPath(ui::TableView& table, ui::IndexPath indexPath) override;
    std::optional<double> tableViewHeightForRowAtIndexPath(ui::TableView&, ui::IndexPath) override { return kRowHeight; }
    std::optional<double> tableViewHeightForHeaderInSection(ui::TableView&, std::size_t) override { return 0.0; }
    std::optional<double> tableViewHeightForFooterInSection(ui::TableView&, std::size_t) override { return 0.0; }
    void tableViewDidSelectRowAtIndexPath(ui::TableView& table, ui::IndexPath indexPath) override;

    // Store changes.
    void controllerWillChangeContent(store::FetchedResultsController& controller) override;
    void controllerDidChangeObject(store::FetchedResultsController& controller,
                                   const std::shared_ptr<store::ManagedObject>& object,
                                   std::optional<store::IndexPath> indexPath, ChangeType type,
                                   std::optional<store::IndexPath> newIndexPath) override;
    void controllerDidChangeSection(store::FetchedResultsController& controller, const store::FetchedResultsSection& section,
                                    std::size_t index, ChangeType type) override;
    void controllerDidChangeContent(store::FetchedResultsController& controller) override;

protected:
    std::shared_ptr<store::ManagedObject> objectAtIndexPath(ui::IndexPath indexPath) const;
    // The header and footer texts and the table wiring the forms share.
    void organizeForm(const std::string& titleKey, const std::string& buttonKey);
    std::weak_ptr<AISMSBankBaseWallCell> weakSelf();

private:
    void swapFirstResponderForIndexPath(ui::IndexPath indexPath);
    void removeFirstResponder();

    std::shared_ptr<ui::View> contentView_;
    std::shared_ptr<ui::View> headerView_;
    std::shared_ptr<ui::View> bodyView_;
    std::shared_ptr<ui::View> footerView_;
    std::shared_ptr<ui::TableView> wallCellTableView_;
    std::shared_ptr<ui::Button> headerButton_;
    std::shared_ptr<ui::Button> footerButton_;
    std::shared_ptr<ui::Button> backButton_;
    std::shared_ptr<ui::Label> wallTitleLabel_;
    std::shared_ptr<ui::Label> wallTitleNarrowLabel_;
    std::shared_ptr<ui::Label> buttonTextLabel_;
    std::shared_ptr<ui::ImageView> cellBackground_;
    std::shared_ptr<store::FetchedResultsController> fetchedResultsController_;
    std::weak_ptr<AISMSBankBaseWallCellDelegate> delegate_;
    std::shared_ptr<AISMSBankBaseWallCell> checklistCell_;
    std::shared_ptr<ui::TextField> passwordTextField_;
};
