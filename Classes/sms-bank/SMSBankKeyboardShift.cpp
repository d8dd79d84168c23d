/*
 * Slides a form's views up while its rows are edited and back afterwards. Rows report begin and
 * end, the set of edited rows decides when a move is due, and move() does the animation. The row
 * pointers are only compared as keys and never dereferenced.
 */
#include "sms-bank/SMSBankKeyboardShift.h"

#include "sms-bank/APBankTableCell.h"
#include "sms-bank/SMSBankTypes.h"
#include "ui/Animator.h"
#include "ui/ImageView.h"
#include "ui/NavigationBar.h"

bool SMSBankKeyboardShift::rowNeedsShift(const std::shared_ptr<store::ManagedObject>& contentObject) {
    auto row = std::dynamic_pointer_cast<APBankTableCell>(contentObject);
    return !(row && row->wallView() == SMSBankFormMax500 && row->cellType() == SMSBankRowKindAccountNumber);
}

void SMSBankKeyboardShift::rowWillShowKeyboard(const void* row, bool rowShifts, ui::View* container,
                                               ui::ScrollView* paging) {
    if (!rowShifts) return;
    // When focus passes from one row to another and the new one begins first, the set never
    // empties and nothing moves.
    editing_.insert(row);
    if (!shifted_) move(true, container, paging);
}

void SMSBankKeyboardShift::rowWillHideKeyboard(const void* row, ui::View* container, ui::ScrollView* paging) {
    // A row that never shifted isn't in the set, so its end changes nothing.
    if (editing_.erase(row) == 0 || !editing_.empty() || !shifted_) return;
    move(false, container, paging);
}

void SMSBankKeyboardShift::move(bool up, ui::View* container, ui::ScrollView* paging) {
    shifted_ = up;
    ui::Animator::beginAnimations();
    ui::Animator::setAnimationDuration(kDuration);
    ui::Animator::setAnimationBeginsFromCurrentState(true);
    if (container) {
        for (const auto& view : container->subviews()) {
            // Backdrops stay, and so does the bar of a navigation controller holding the screen.
            if (std::dynamic_pointer_cast<ui::ImageView>(view) || std::dynamic_pointer_cast<ui::NavigationBar>(view)) continue;
            auto frame = view->frame();
            // The offset is relative: y 200 becomes 72 and then 200 again. Up and down must
            // therefore alternate, which shifted_ ensures.
            frame.origin.y += up ? -kDistance : kDistance;
            view->setFrame(frame);
        }
    }
    if (paging) paging->setPagingEnabled(!up);
    ui::Animator::commitAnimations();
}
