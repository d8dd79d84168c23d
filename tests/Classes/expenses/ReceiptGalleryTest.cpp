/*
 * Checks the receipt gallery from its tile arithmetic up to the whole screen. The positions class
 * works out which tile goes where, single tiles are then built on their own to check icon, label
 * and badges, and finally the gallery is opened in a navigation controller and its handlers are
 * called. An object that may be a group, a receipt, a text or nothing runs through all of it: it
 * names the level a gallery shows, fills a tile and says what was tapped. The level decides what
 * tapping, adding and deleting do.
 */
#include "ReceiptScreenTest.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Libraries/VuzoRed/TrackingRecorder.h"
#include "ZIRaradoroz/RMLocalizedString.h"
#include "expenses/AIReceiptGalleryButton.h"
#include "expenses/AIReceiptGalleryView.h"
#include "expenses/AIReceiptGalleryViewController.h"
#include "expenses/AIReceiptViewController.h"
#include "expenses/ReceiptGalleryPositions.h"
#include "ui/AlertView.h"
#include "ui/NamedImages.h"
#include "ui/NavigationController.h"
#include "ui/Screen.h"

namespace {

using Kind = ReceiptGalleryPositions::Kind;

TEST(ReceiptGalleryPositionsTest, TilesFillRowsOfThreeWithTheAllReceiptsTileAndOneEmptySlot) {
    struct Case {
        const char* name;
        std::size_t fetched;
        // A tag list shows the groups; otherwise the gallery lists receipts. The second flag
        // matters for the group list alone, where it adds the tile for all receipts.
        bool isTagList, hasGalleryReceipts;
        std::size_t positions, rows;
        std::vector<Kind> tiles;  // the first positions, in order
    };
    // A group list has one position per group, one for the empty slot and, if there are receipts,
    // one in front for all of them: two groups make 1 + 2 + 1 = 4 positions, hence two rows of
    // three. A receipt list adds nothing, so four receipts are four positions and an empty list
    // has no rows at all.
    const std::vector<Case> cases = {
        {"two groups and receipts", 2, true, true, 4, 2, {Kind::AllReceipts, Kind::Object, Kind::Object, Kind::Hidden}},
        {"no groups and no receipts", 0, true, false, 1, 1, {Kind::Hidden}},
        {"receipts but no groups", 0, true, true, 2, 1, {Kind::AllReceipts, Kind::Hidden, Kind::Hidden}},
        {"three groups without receipts", 3, true, false, 4, 2, {Kind::Object, Kind::Object, Kind::Object, Kind::Hidden}},
        {"an empty receipt list", 0, false, true, 0, 0, {}},
        {"four receipts", 4, false, true, 4, 2, {Kind::Object, Kind::Object, Kind::Object, Kind::Object, Kind::Hidden}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ReceiptGalleryPositions positions(c.fetched, c.isTagList, c.hasGalleryReceipts);
        EXPECT_EQ(positions.positions(), c.positions);
        EXPECT_EQ(positions.rows(), c.rows);
        // Object indexes count only the groups or receipts: with the all-receipts tile at position
        // 0, the object at position 1 has index 0.
        std::size_t expectedObject = 0;
        // May run past the number of positions; what is left of the last row is expected to be
        // hidden.
        for (std::size_t p = 0; p < c.tiles.size(); ++p) {
            const auto tile = positions.tileAt(p);
            EXPECT_EQ(tile.kind, c.tiles[p]) << "position " << p;
            if (tile.kind == Kind::Object) {
                EXPECT_EQ(tile.objectIndex, expectedObject++);
            }
        }
    }
}

class ReceiptGalleryTest : public receipttest::ReceiptScreenTest {
protected:
    void TearDown() override {
        // The main screen is shared between tests, so it is put back before the base fixture is
        // taken down.
        ui::Screen::main().reset();
        ReceiptScreenTest::TearDown();
    }
    // The applet's root in a navigation controller, appeared.
    std::shared_ptr<AIReceiptGalleryViewController> openGallery(ReceiptGalleryObject tag = {}) {
        auto gallery = std::make_shared<AIReceiptGalleryViewController>();
        // The level is set before the gallery is shown, because its content depends on it; an
        // empty object stands for the list of groups.
        gallery->setActiveTag(std::move(tag));
        screens.show(gallery);
        screens.driver.finishAnimations();
        // Forces the layout, so that frames can be read right away.
        gallery->galleryView()->layoutIfNeeded();
        return gallery;
    }
    // Makes a tile without a gallery around it. It gets its object first and its edit state last,
    // as the badges depend on both.
    static std::shared_ptr<AIReceiptGalleryButton> tile(const ReceiptGalleryObject& object, bool editing) {
        auto made = std::make_shared<AIReceiptGalleryButton>();
        made->setFrame({0, 0, 100, 120});
        made->setObject(object);
        made->editButton();
        made->setEditable(editing);
        return made;
    }
    std::shared_ptr<ui::ViewController> top(const AIReceiptGalleryViewController& gallery) {
        return gallery.navigationController()->topViewController();
    }
};

// A short count takes the minimum width, so differences can only be seen with a long text such as
// "88888".
TEST_F(ReceiptGalleryTest, CountBadgesAreAtLeast34PointsAndGrowWithTheCount) {
    EXPECT_EQ(AIReceiptGalleryButton::badgeWidth("5", 1), 34);
    EXPECT_EQ(AIReceiptGalleryButton::badgeWidth("5", 2), 34);
    const double wide1 = AIReceiptGalleryButton::badgeWidth("88888", 1);
    const double wide2 = AIReceiptGalleryButton::badgeWidth("88888", 2);
    EXPECT_GT(wide1, 34);
    // One step more in the second argument adds two points to the width, once the text is wider
    // than the minimum.
    EXPECT_EQ(wide2 - wide1, 2);
    // The width is a whole number of points.
    EXPECT_EQ(wide1, std::trunc(wide1));
}

TEST_F(ReceiptGalleryTest, TilesShowTheirIconNameAndBadgeAndEditModeShowsTheDeleteBadge) {
    // An empty title on purpose, to bring out the name shown in its place.
    auto one = storedTag("");
    auto two = storedTag("Trip");
    storedReceipt("Taxi", "250", one);
    storedReceipt("Hotel", "900", two);
    storedReceipt("Dinner", "400", two);
    // Belongs to no group, but counts among all receipts.
    auto receipt = storedReceipt("", "12.5");
    const auto icon = [](const char* name) { return ui::NamedImages::image(name); };

    auto single = tile(ReceiptGalleryObject::ofTag(one), false);
    // The icon follows the number of receipts in the group: one here, two for the next tile.
    EXPECT_EQ(single->backgroundImageForState(ui::ControlStateNormal), icon("TuvSingleReceiptIcon.png"));
    EXPECT_EQ(single->nameLabel()->text(), "Untitled");
    EXPECT_EQ(single->countLabel()->text(), "1");
    EXPECT_FALSE(single->badgeView()->isHidden());
    auto multi = tile(ReceiptGalleryObject::ofTag(two), true);
    EXPECT_EQ(multi->backgroundImageForState(ui::ControlStateNormal), icon("TuvMultiReceiptIcon.png"));
    EXPECT_EQ(multi->countLabel()->text(), "2");
    // In edit mode a group shows the delete badge in place of its count.
    EXPECT_TRUE(multi->badgeView()->isHidden());
    EXPECT_FALSE(multi->deleteBadge()->isHidden());
    EXPECT_TRUE(multi->deleteBadge()->isEnabled());
    // Both badges start at the same place, so only one of them may be visible at a time.
    EXPECT_EQ(multi->deleteBadge()->frame().x(), multi->badgeView()->frame().x());

    auto receiptTile = tile(ReceiptGalleryObject::ofReceipt(receipt), true);
    EXPECT_EQ(receiptTile->backgroundImageForState(ui::ControlStateNormal), icon("TuvSingleReceiptFadedIcon.png"));
    EXPECT_EQ(receiptTile->nameLabel()->text(), "No title");
    EXPECT_EQ(receiptTile->amountLabel()->text(), "12,50");
    // A single receipt has nothing to count, so it shows its amount and, in edit mode, just the
    // delete badge.
    EXPECT_TRUE(receiptTile->badgeView()->isHidden());
    EXPECT_FALSE(receiptTile->deleteBadge()->isHidden());

    auto all = tile(ReceiptGalleryObject::ofText("All receipts"), false);
    EXPECT_EQ(all->backgroundImageForState(ui::ControlStateNormal), icon("TuvMultiReceiptIcon.png"));
    // 1 in the first group, 2 in the second and 1 without a group.
    EXPECT_EQ(all->countLabel()->text(), "4");
    // The empty slot is a tile too; it hides itself and must not take touches.
    auto nothing = tile({}, false);
    EXPECT_TRUE(nothing->isHidden());
    EXPECT_FALSE(nothing->isUserInteractionEnabled());
}

TEST_F(ReceiptGalleryTest, TheGroupListCountsItsRowsAndTheButtonsFollowWhetherThereAreGroups) {
    auto gallery = openGallery();
    auto view = gallery->galleryView();
    // No groups and no receipts: one row with the empty slot, and no edit button.
    EXPECT_EQ(view->rows(), 1u);
    EXPECT_TRUE(view->hasContent());
    EXPECT_TRUE(gallery->enterEditModeButton()->isHidden());
    EXPECT_EQ(gallery->newReceiptButton()->frame().x(), 8);
    // With no edit button the new-receipt button fills the row: 8 + 304 = 312, which leaves 8
    // points of a 320 point screen.
    EXPECT_EQ(gallery->newReceiptButton()->frame().width(), 304);
    // A tap on the hidden edit button changes nothing and tracks nothing.
    {
        // Kept in a block of its own, so that this recorder is gone before the next one is made.
        TrackingRecorder tracking;
        // Called directly, since a hidden button cannot be tapped; the handler has to check for
        // itself.
        gallery->didPressEnterEditMode(*gallery);
        EXPECT_FALSE(view->isEditing());
        EXPECT_TRUE(tracking.records().empty());
    }

    auto tag = storedTag("Trip");
    storedTag("Work");
    storedReceipt("Taxi", "250", tag);
    // Lets pending change messages arrive before the view is asked to reload.
    screens.driver.runUntilIdle();
    view->reloadData();
    // All receipts, two groups and the empty slot make four positions, so a second row is needed.
    EXPECT_EQ(view->rows(), 2u);
    EXPECT_TRUE(view->didAddOneElement());
    EXPECT_FALSE(gallery->enterEditModeButton()->isHidden());
    EXPECT_EQ(gallery->newReceiptButton()->frame().x(), 8);
    // The button shrinks to make room: 8 + 196 = 204, and after a gap of 8 the edit button begins
    // at 212.
    EXPECT_EQ(gallery->newReceiptButton()->frame().width(), 196);
    EXPECT_EQ(gallery->enterEditModeButton()->frame().x(), 212);

    TrackingRecorder tracking;
    gallery->didPressEnterEditMode(*gallery);
    EXPECT_TRUE(view->isEditing());
    EXPECT_EQ(gallery->enterEditModeButton()->currentTitle(), "Done");
    EXPECT_TRUE(gallery->enterEditModeButton()->isSelected());
    // Leaving the screen ends edit mode.
    gallery->viewDidDisappear(false);
    EXPECT_FALSE(view->isEditing());
    EXPECT_EQ(gallery->enterEditModeButton()->titleForState(ui::ControlStateNormal), "Edit");
    EXPECT_FALSE(gallery->enterEditModeButton()->isSelected());
    // Entering and leaving edit mode together leave one record, so only one of the two is tracked.
    ASSERT_EQ(tracking.records().size(), 1u);
    EXPECT_TRUE(tracking.records()[0].ends_with("/Kvitteringer/Rediger/"));
}

TEST_F(ReceiptGalleryTest, ATappedTileOpensTheNextLevelOrTheReceipt) {
    auto tag = storedTag("Trip");
    auto receipt = storedReceipt("Taxi", "250", tag);
    // Uses the app's own localized text, because a text object carries nothing but its text to
    // tell the all-receipts tile from the add-group entry.
    const std::string all = rmLocalizedString("ReceiptGalleryAllReceiptsKey");
    struct Case {
        const char* name;
        ReceiptGalleryObject level;
        ReceiptGalleryObject tapped;
        // The ident expected on the gallery that was tapped, not on the screen it pushes.
        const char* ident;  // nullptr: nothing is pushed
        const char* pushed;
    };
    const std::vector<Case> cases = {
        {"a group", {}, ReceiptGalleryObject::ofTag(tag), "ReceiptGalleryViewControllerTags", "AIReceiptGalleryViewController"},
        {"the all-receipts tile", {}, ReceiptGalleryObject::ofText(all), "ReceiptGalleryViewControllerReceiptsInAll",
         "AIReceiptGalleryViewController"},
        {"the add-group entry", {}, ReceiptGalleryObject::ofText(rmLocalizedString("ReceiptGalleryAddCategoryKey")), nullptr,
         nullptr},
        {"a receipt among all", ReceiptGalleryObject::ofText(all), ReceiptGalleryObject::ofReceipt(receipt),
         "ReceiptGalleryViewControllerReceiptsInAll", "AIReceiptViewController"},
        {"a receipt of a group", ReceiptGalleryObject::ofTag(tag), ReceiptGalleryObject::ofReceipt(receipt),
         "ReceiptGalleryViewControllerReceiptsInTag", "AIReceiptViewController"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new gallery for each case, since the tap changes both the navigation stack and the
        // ident.
        auto gallery = openGallery(c.level);
        const auto identBefore = gallery->navigationIdent();
        gallery->didPressGalleryObject(c.tapped);
        screens.driver.finishAnimations();
        // Without a push the gallery must stay on top and keep its ident.
        if (!c.pushed) {
            EXPECT_EQ(top(*gallery), gallery);
            EXPECT_EQ(gallery->navigationIdent(), identBefore);
            continue;
        }
        auto pushed = top(*gallery);
        ASSERT_NE(pushed, gallery);
        EXPECT_EQ(pushed->className(), c.pushed);
        EXPECT_EQ(gallery->navigationIdent(), c.ident);
        // One of the two casts applies, depending on the screen pushed; the class name checked
        // above makes sure that neither failing goes unnoticed.
        if (auto next = std::dynamic_pointer_cast<AIReceiptGalleryViewController>(pushed)) {
            // The tapped object becomes the level of the next gallery, and its tag decides the
            // type: a group opens its own receipts, the text tile all of them.
            EXPECT_EQ(next->activeTag(), c.tapped);
            EXPECT_EQ(next->galleryType(), c.tapped.tag ? AIReceiptGalleryView::OneTag : AIReceiptGalleryView::AllReceipts);
        }
        if (auto shown = std::dynamic_pointer_cast<AIReceiptViewController>(pushed)) {
            EXPECT_EQ(shown->receipt(), receipt);
            EXPECT_FALSE(shown->receiptIsNew());
        }
    }
}

TEST_F(ReceiptGalleryTest, ANewReceiptCarriesTheGroupItIsMadeInAndComesFromTheApplet) {
    auto tag = storedTag("Trip");
    const std::string all = rmLocalizedString("ReceiptGalleryAllReceiptsKey");
    struct Case {
        ReceiptGalleryObject level;
        const char* ident;
        bool carriesTag;
    };
    // The three levels where a receipt can be made: the group list, all receipts and one group.
    // Only the last has a group to pass on.
    const std::vector<Case> cases = {
        {{}, "ReceiptGalleryViewControllerTagsNew", false},
        {ReceiptGalleryObject::ofText(all), "ReceiptGalleryViewControllerReceiptsInAllNew", false},
        {ReceiptGalleryObject::ofTag(tag), "ReceiptGalleryViewControllerReceiptsInTagNew", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ident);
        auto gallery = openGallery(c.level);
        gallery->didPressNewReceiptButton(*gallery);
        screens.driver.finishAnimations();
        auto shown = std::dynamic_pointer_cast<AIReceiptViewController>(top(*gallery));
        ASSERT_NE(shown, nullptr);
        EXPECT_TRUE(shown->receiptIsNew());
        EXPECT_EQ(gallery->navigationIdent(), c.ident);
        auto receipt = shown->receipt();
        // The source marks the receipt as made in the applet, and receipts can be fetched by it.
        EXPECT_EQ(receipt->sourceEnum(), 1);
        EXPECT_EQ(receipt->tags().size(), c.carriesTag ? 1u : 0u);
        EXPECT_TRUE(receipt->isInserted());  // unsaved until the receipt screen saves
        // Clears whatever alerts are up, so that none is left for the next round.
        ui::AlertView::dismissAllWithoutNotifying();
    }
}

TEST_F(ReceiptGalleryTest, TheFirstTimeAlertShowsOnTheFirstAppearanceOnly) {
    // The flag says that the gallery was shown before; without it the next appearance counts as
    // the first.
    core::UserDefaults::standard()->removeObjectForKey(BizReceipt::kReceiptGalleryShownKey);
    auto first = openGallery();
    ASSERT_NE(first->firstTimeAlert(), nullptr);
    EXPECT_EQ(first->firstTimeAlert()->title(), "Receipts");
    // Closed before the second gallery opens, so that an alert found afterwards could only be a
    // new one.
    ui::AlertView::dismissAllWithoutNotifying();
    auto second = openGallery();
    EXPECT_EQ(second->firstTimeAlert(), nullptr);
    EXPECT_TRUE(ui::AlertView::visibleAlerts().empty());
}

// The same button asks a different question at each level: inside a group it takes the receipt
// out, in the group list it deletes the group. Nothing may happen, or be tracked, before the
// question is confirmed.
TEST_F(ReceiptGalleryTest, TheDeleteQuestionActsByGalleryTypeOnlyWhenConfirmed) {
    auto trip = storedTag("Trip");
    auto taxi = storedReceipt("Taxi", "250", trip);
    auto hotel = storedReceipt("Hotel", "900", trip);
    auto groupGallery = openGallery(ReceiptGalleryObject::ofTag(trip));
    auto view = groupGallery->galleryView();
    ASSERT_EQ(view->galleryType(), AIReceiptGalleryView::OneTag);
    // The remove handler reads the object from its sender, so a tile outside the gallery is
    // enough.
    auto hotelTile = std::make_shared<AIReceiptGalleryButton>();
    hotelTile->setObject(ReceiptGalleryObject::ofReceipt(hotel));

    {
        TrackingRecorder tracking;
        view->didPressRemoveButton(*hotelTile);
        ASSERT_NE(view->deleteAlert(), nullptr);
        EXPECT_EQ(view->deleteAlert()->title(), "Remove from group");
        // Cancelling must also forget the object that was to be deleted, besides leaving the group
        // as it was.
        view->deleteAlert()->tapButtonAtIndex(view->deleteAlert()->cancelButtonIndex());
        EXPECT_TRUE(view->deleteObject().isNothing());
        EXPECT_EQ(hotel->tags().size(), 1u);
        EXPECT_TRUE(tracking.records().empty());
    }
    // Taken out of the group, the receipt leaves this gallery at once and stays stored.
    TrackingRecorder tracking;
    view->didPressRemoveButton(*hotelTile);
    view->deleteAlert()->tapButtonAtIndex(view->deleteAlert()->firstOtherButtonIndex());
    // The fetched results follow the change through messages that have to be delivered first.
    screens.driver.runUntilIdle();
    EXPECT_TRUE(hotel->tags().empty());
    // Only the taxi receipt is left in the group.
    EXPECT_EQ(view->fetchedResultsControllerForGalleryView()->fetchedObjects().size(), 1u);
    EXPECT_FALSE(hotel->isDeleted());
    ASSERT_EQ(tracking.records().size(), 1u);
    EXPECT_TRUE(tracking.records()[0].ends_with("/Kvitteringer/Rediger/FjernKategori/"));

    // In the group list the question deletes the group; its receipts stay.
    auto root = openGallery();
    auto tripTile = std::make_shared<AIReceiptGalleryButton>();
    tripTile->setObject(ReceiptGalleryObject::ofTag(trip));
    root->galleryView()->didPressRemoveButton(*tripTile);
    EXPECT_EQ(root->galleryView()->deleteAlert()->title(), "Delete group");
    root->galleryView()->deleteAlert()->tapButtonAtIndex(root->galleryView()->deleteAlert()->firstOtherButtonIndex());
    // An object whose deletion has been saved may no longer report itself as deleted but has lost
    // its context, so either state counts.
    EXPECT_TRUE(trip->isDeleted() || !trip->managedObjectContext());
    EXPECT_FALSE(taxi->isDeleted());
    // Both receipts are still stored, the one taken out earlier and the one whose group is gone.
    EXPECT_EQ(BizReceipt::receiptsWithSource(1)->size(), 2u);
}

}  // namespace
