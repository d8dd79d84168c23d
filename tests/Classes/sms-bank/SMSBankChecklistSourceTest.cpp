/*
 * Pins the fixed lookups behind the pick lists and the tracking: which records a form row offers,
 * and which page or information text belongs to a row or a card class. The row lookups are checked
 * by tables, the class lookups one by one. A lookup with nothing to report returns an empty
 * optional, which callers must test before reading it.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "sms-bank/SMSBankChecklistSource.h"
#include "sms-bank/SMSBankTracking.h"
#include "sms-bank/SMSBankTypes.h"

namespace {

TEST(SMSBankChecklistSourceTest, WhatEachRowOffers) {
    struct Case {
        int form, position, kind;
        SMSBankChecklistSource expected;
    };
    // The filters build on the predefined accounts having positions 0 and 1. An account at
    // position 2 passes both transfer filters, one at position 3 only the first. A nullopt filter
    // leaves nothing out.
    const Case cases[] = {
        // The transfer's from-list takes every own account, its to-list own accounts only.
        {SMSBankFormTransaction, 0, SMSBankRowKindAccount, {false, "sortPosition > 1"}},
        {SMSBankFormTransaction, 1, SMSBankRowKindAccount, {false, "sortPosition == 2"}},
        {SMSBankFormPay, 0, SMSBankRowKindFriend, {true, "nickName.length > 0"}},
        // The balance and Baltic lists hold every account, the predefined entries included.
        {SMSBankFormBalance, 0, SMSBankRowKindAccount, {false, std::nullopt}},
        {SMSBankFormBalticBalance, 0, SMSBankRowKindAccount, {false, std::nullopt}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SMSBankChecklistSource::forRow(c.form, c.position, c.kind), c.expected) << c.form << "/" << c.position;
}

TEST(SMSBankTrackingTest, PickListPaths) {
    struct Case {
        int form, position;
        std::optional<std::string> subPath;
        std::string title;
    };
    // The transfer paths spell "oe" where the title keeps "ø", so neither can be derived from the
    // other. In the last case nullopt means no page, and its title is not compared.
    const Case cases[] = {
        {SMSBankFormBalance, 0, "/SaldoOgBevegelser/VelgKonto", "SaldoOgBevegelser"},
        {SMSBankFormTransaction, 0, "/Overfoering/VelgFraKonto", "Overføring"},
        {SMSBankFormTransaction, 1, "/Overfoering/VelgTilKonto", "Overføring"},
        {SMSBankFormPay, 0, "/FamOgVennebet,/VelgVenn", "FamOgVennebet"},
        {SMSBankFormBalticBalance, 0, std::nullopt, ""},
    };
    for (const auto& c : cases) {
        auto page = SMSBankTracking::checklistForRow(c.form, c.position);
        // Presence is compared first and ends the test on a mismatch, so subPath holds a value
        // whenever page does.
        ASSERT_EQ(page.has_value(), c.subPath.has_value()) << c.form;
        if (page) {
            EXPECT_EQ(page->subPath, *c.subPath);
            EXPECT_EQ(page->title, c.title);
        }
    }
}

TEST(SMSBankTrackingTest, PagesAndInformationByCardClass) {
    EXPECT_EQ(SMSBankTracking::pageForClass("AISMSBankMax500WallCell")->subPath, "/Småpengebetaling");
    EXPECT_EQ(SMSBankTracking::pageForClass("AISMSBankTransactionWallCell")->title, "Overføring");
    EXPECT_FALSE(SMSBankTracking::pageForClass("AISMSBankHowToWallCell")) << "text pages send nothing";
    // The transfer of at most 500 is informed under its overview title.
    EXPECT_EQ(SMSBankTracking::infoForClass("AISMSBankMax500WallCell")->title, "Oversikt");
    EXPECT_EQ(SMSBankTracking::infoForClass("AISMSBankBalticCreditList")->textKey, "SMSBankInfoBalticCreditListKey");
    EXPECT_FALSE(SMSBankTracking::infoForClass("AISMSBankChecklistWallCell"));
}

}  // namespace
