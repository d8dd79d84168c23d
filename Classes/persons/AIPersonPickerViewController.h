#pragma once

#include <memory>
#include <optional>
#include <string>

#include "persons/AIPersonPickerDelegate.h"
#include "shell/AIBaseViewController.h"
#include "store/Predicate.h"

// The person picker: Facebook friends, the address book or the SMS friends, searchable, and
// the pick handed to its delegate. Start segments: 1 Facebook, 2 address book, 8 SMS friends.
class AIPersonPickerViewController : public AIBaseViewController {
public:
    static constexpr int kFacebookSegment = 1;
    static constexpr int kAddressBookSegment = 2;
    static constexpr int kSMSFriendsSegment = 8;

    AIPersonPickerViewController() : AIBaseViewController("AIPersonPickerViewController") {}
    std::string className() const override { return "AIPersonPickerViewController"; }

    int startSegment() const { return startSegment_; }
    void setStartSegment(int segment) { startSegment_ = segment; }
    const std::optional<store::Predicate>& requirementPredicate() const { return requirementPredicate_; }
    void setRequirementPredicate(std::optional<store::Predicate> predicate) { requirementPredicate_ = std::move(predicate); }
    unsigned requirementBitPattern() const { return requirementBitPattern_; }
    void setRequirementBitPattern(unsigned pattern) { requirementBitPattern_ = pattern; }
    std::shared_ptr<AIPersonPickerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<AIPersonPickerDelegate>& delegate) { delegate_ = delegate; }
    const std::string& trackMainPath() const { return trackMainPath_; }
    void setTrackMainPath(std::string path) { trackMainPath_ = std::move(path); }
    const std::string& trackPageName() const { return trackPageName_; }
    void setTrackPageName(std::string name) { trackPageName_ = std::move(name); }

private:
    int startSegment_ = kFacebookSegment;
    std::optional<store::Predicate> requirementPredicate_;
    unsigned requirementBitPattern_ = 0;
    std::weak_ptr<AIPersonPickerDelegate> delegate_;
    std::string trackMainPath_;
    std::string trackPageName_;
};
