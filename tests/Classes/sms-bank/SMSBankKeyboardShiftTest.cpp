/*
 * Drives SMSBankKeyboardShift with bare begin and end calls, without a real keyboard, and reads
 * from the page's frame whether the shift is applied. Addresses of local ints serve as the
 * identities of the fields, so a test can let the end of one field arrive after the begin of the
 * next. The views are built anew for each test; the stored records matter only to the test of
 * which rows shift.
 */
#include <gtest/gtest.h>

#include "SMSBankStoreTest.h"
#include "sms-bank/SMSBankKeyboardShift.h"
#include "ui/Animator.h"
#include "ui/ImageView.h"

namespace {

using smsbanktest::SMSBankStoreTest;

class SMSBankKeyboardShiftTest : public SMSBankStoreTest {
protected:
    void SetUp() override {
        SMSBankStoreTest::SetUp();
        ui::Animator::reset();
        container->addSubview(page);
        container->addSubview(backdrop);
        paging->setPagingEnabled(true);
    }
    // Tests read this straight after a call without advancing any clock, so the frame has to hold
    // its new position at once.
    double pageY() const { return page->frame().y(); }

    std::shared_ptr<ui::View> container = std::make_shared<ui::View>(gfx::Rect(0, 0, 320, 416));
    std::shared_ptr<ui::View> page = std::make_shared<ui::View>(gfx::Rect(0, 40, 320, 340));
    std::shared_ptr<ui::ImageView> backdrop = std::make_shared<ui::ImageView>(gfx::Rect(0, 0, 320, 416));
    std::shared_ptr<ui::ScrollView> paging = std::make_shared<ui::ScrollView>(gfx::Rect(0, 0, 320, 340));
    SMSBankKeyboardShift shift;
};

TEST_F(SMSBankKeyboardShiftTest, TheAccountNumberOfTheTransferOfAtMost500AloneStaysWhereItIs) {
    launch();
    for (const auto& row : BizSMSBank::allBankTableCells()) {
        const bool expected = !(row->wallView() == SMSBankFormMax500 && row->cellType() == SMSBankRowKindAccountNumber);
        EXPECT_EQ(SMSBankKeyboardShift::rowNeedsShift(row), expected) << row->wallView() << "/" << row->tablePosition();
    }
    EXPECT_TRUE(SMSBankKeyboardShift::rowNeedsShift(nullptr));
}

TEST_F(SMSBankKeyboardShiftTest, MovingTheFocusBetweenShiftingFieldsKeepsExactlyOneShift) {
    int amount = 0, message = 0;
    shift.rowWillShowKeyboard(&amount, true, container.get(), paging.get());
    // 40 - 128 = -88; a second shift on top of it would give -216.
    EXPECT_EQ(pageY(), 40 - 128);
    EXPECT_EQ(backdrop->frame().y(), 0) << "image views stay";
    EXPECT_FALSE(paging->isPagingEnabled());
    // Focus to the message: its begin comes before the amount's end.
    shift.rowWillShowKeyboard(&message, true, container.get(), paging.get());
    // This end belongs to a field that no longer has the focus, so it must neither lower the page
    // nor turn paging back on.
    shift.rowWillHideKeyboard(&amount, container.get(), paging.get());
    EXPECT_EQ(pageY(), 40 - 128);
    EXPECT_FALSE(paging->isPagingEnabled()) << "the keyboard is still up";
    shift.rowWillHideKeyboard(&message, container.get(), paging.get());
    EXPECT_EQ(pageY(), 40);
    EXPECT_TRUE(paging->isPagingEnabled());
    // A stray end moves nothing.
    shift.rowWillHideKeyboard(&message, container.get(), paging.get());
    EXPECT_EQ(pageY(), 40);
}

TEST_F(SMSBankKeyboardShiftTest, FromAFieldThatDoesNotShiftToOneThatDoes) {
    int accountNumber = 0, amount = 0;
    shift.rowWillShowKeyboard(&accountNumber, false, container.get(), paging.get());
    EXPECT_EQ(pageY(), 40);
    shift.rowWillShowKeyboard(&amount, true, container.get(), paging.get());
    // The account number added no shift, so its late end has none to take back and the page stays
    // at -88.
    shift.rowWillHideKeyboard(&accountNumber, container.get(), paging.get());
    EXPECT_EQ(pageY(), 40 - 128);
    shift.rowWillHideKeyboard(&amount, container.get(), paging.get());
    EXPECT_EQ(pageY(), 40);
}

}  // namespace
