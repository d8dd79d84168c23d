#pragma once

#include <memory>
#include <optional>
#include <string>

#include "persons/BizMessageDelegate.h"
#include "sms-bank/AISMSBankBaseWallCell.h"
#include "sms-bank/APBankTableCell.h"
#include "store/Predicate.h"

// The pick list that slides over a form card when an account or friend row is tapped: the
// entries to choose from with the current choice checked, a back button and an add button.
class AISMSBankChecklistWallCell : public AISMSBankBaseWallCell, public BizMessageDelegate {
public:
    std::string className() const override { return "AISMSBankChecklistWallCell"; }

    const std::shared_ptr<APBankTableCell>& bankTableCell() const { return bankTableCell_; }
    // Keeps the row, titles the list after it and records the choose event.
    void setBankTableCell(std::shared_ptr<APBankTableCell> row);
    int checkListType() const { return checkListType_; }
    std::string checklistHeader() const;
    void setChecklistHeader(const std::string& header);

    std::optional<store::Predicate> predicateForChecklist() const;
    std::shared_ptr<store::FetchedResultsController> fetchedResultsControllerForWallCell() override;

    void organizeCellAfterNibLoad() override;
    void placeViews() override;
    void fillCell(AISMSBankTableViewCell& cell) override;
    void clickedCheckboxIndexPath(ui::IndexPath indexPath) override;
    void didPressHeaderButton(ui::InterfaceObject& sender) override;
    void didPressCloseChecklist();

    // The chosen entry becomes the row's account or friend, unsaved.
    void swapCurrentRelationForRelationWithObject(const std::shared_ptr<store::ManagedObject>& object);
    // The account editor for a new account, in its own navigation controller.
    std::shared_ptr<ui::ViewController> viewControllerForAddAccount();
    // The chooser's person: the person editor asking for SMS name and first name.
    void didSelectPerson(const std::shared_ptr<APPerson>& person) override;
    // The first screen up the responder chain from the host.
    std::shared_ptr<ui::ViewController> traverseResponderChainForUIViewController() const;

    // Whether the entry is the row's current choice; a row without one checks nothing.
    bool isCurrentChoice(const std::shared_ptr<store::ManagedObject>& entry) const;

private:
    void trackSMSBankEventWithEnd(const std::string& end, int kind) const;

    std::shared_ptr<APBankTableCell> bankTableCell_;
    int checkListType_ = 0;
};
