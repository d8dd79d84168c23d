#pragma once

#include <memory>
#include <set>

#include "ui/ScrollView.h"
#include "ui/View.h"

class APBankTableCell;
namespace store {
class ManagedObject;
}

// Moves a host's views out of the keyboard's way while one of its shifting rows is edited:
// once up by 128 points (paging off) when the first shifting row begins editing, and back
// down (paging on) only when no shifting row is edited any more, whichever order the
// fields' begin and end arrive in.
class SMSBankKeyboardShift {
public:
    static constexpr double kDistance = 128;
    static constexpr double kDuration = 0.3;

    // NO only for the account-number row of the transfer of at most 500, which sits high enough.
    static bool rowNeedsShift(const std::shared_ptr<store::ManagedObject>& contentObject);

    // The container's subviews (image views and navigation bars excepted) move; the scroll
    // view stops paging.
    void rowWillShowKeyboard(const void* row, bool rowShifts, ui::View* container, ui::ScrollView* paging);
    void rowWillHideKeyboard(const void* row, ui::View* container, ui::ScrollView* paging);

    bool isShifted() const { return shifted_; }

private:
    void move(bool up, ui::View* container, ui::ScrollView* paging);

    std::set<const void*> editing_;
    bool shifted_ = false;
};
