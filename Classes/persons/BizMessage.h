#pragma once

#include <memory>
#include <optional>
#include <string>

#include "persons/AIPersonEditDelegate.h"
#include "persons/AIPersonPickerDelegate.h"
#include "persons/BizMessageDelegate.h"
#include "persons/BizMessagePersonSources.h"
#include "store/Predicate.h"
#include "ui/ActionSheet.h"
#include "ui/ActionSheetDelegate.h"
#include "ui/ViewController.h"

// The app's add-person chooser: an action sheet of person sources (Facebook friends, the
// address book, SMS friends, a new person), the person picker or the editor for the choice,
// and the picked or made person handed to the delegate. One process-wide instance; main thread.
class BizMessage : public ui::ActionSheetDelegate,
                   public AIPersonPickerDelegate,
                   public AIPersonEditDelegate,
                   public std::enable_shared_from_this<BizMessage> {
public:
    static std::shared_ptr<BizMessage> sharedInstance();

    const std::shared_ptr<ui::ViewController>& viewToPresentePickerIn() const { return viewToPresentePickerIn_; }
    void setViewToPresentePickerIn(std::shared_ptr<ui::ViewController> screen) { viewToPresentePickerIn_ = std::move(screen); }
    std::shared_ptr<BizMessageDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<BizMessageDelegate>& delegate) { delegate_ = delegate; }

    void showActionSheetWithButtons(unsigned sources, unsigned requirements);
    void actionSheetClickedButtonAtIndex(ui::ActionSheet& sheet, int buttonIndex) override;
    const std::shared_ptr<ui::ActionSheet>& actionSheet() const { return actionSheet_; }

    // The requirement of a mask: present e-mail (1) and/or phone (2); none for 0.
    static std::optional<store::Predicate> requirementPredicateForMask(unsigned requirements);
    const std::optional<store::Predicate>& requirementPredicate() const { return requirementPredicate_; }
    unsigned requirementBitPattern() const { return requirementBitPattern_; }

    // The picker's main path and page name for a presenting screen's navigation path and a source.
    struct PickerTracking {
        std::string mainPath;
        std::string pageName;
    };
    static PickerTracking trackingFor(const std::optional<std::string>& navigationPath, int startSegment);

    void didFinishSelectingPerson(const std::shared_ptr<APPerson>& person) override;
    void didFinishEditingPerson(const std::shared_ptr<APPerson>& person) override;
    // A new person the editor closed without saving is deleted again.
    void didAbortEditingPerson(const std::shared_ptr<APPerson>& person) override;

private:
    void answer(const std::string& title);
    void openPicker(int startSegment);
    void openEditor();
    void report(const std::shared_ptr<APPerson>& person);
    std::optional<std::string> presenterNavigationPath() const;

    std::shared_ptr<ui::ViewController> viewToPresentePickerIn_;
    std::weak_ptr<BizMessageDelegate> delegate_;
    std::optional<std::string> autopressButtonTitle_;
    std::optional<store::Predicate> requirementPredicate_;
    unsigned requirementBitPattern_ = 0;
    std::shared_ptr<ui::ActionSheet> actionSheet_;
    std::shared_ptr<APPerson> newPerson_;
};
