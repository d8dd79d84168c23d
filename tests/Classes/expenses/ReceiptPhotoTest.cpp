/*
 * Checks how a picked photo is sized and stored. The geometry test covers the arithmetic alone:
 * scaling to a width of 640 and placing a strip in the middle. The store test sends blank images
 * through storePhoto, decodes the PNG data kept on the receipt's image and counts the image
 * objects in the store.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ReceiptScreenTest.h"
#include "expenses/APImage.h"
#include "expenses/ReceiptPhotoGeometry.h"
#include "expenses/ReceiptPictureViewController.h"
#include "gfx/Image.h"

namespace {

TEST(ReceiptPhotoGeometryTest, PhotosAreStored640WideWithTheMiddleStrip) {
    struct Case {
        gfx::Size picked;
        gfx::Size full;
        gfx::Rect strip;
    };
    // For 2448 x 3264 the height is 3264 * 640 / 2448 = 853.3, stored as 853. The strip starts at
    // x (640 - 320) / 2 = 160 and y (853 - 114) / 2 = 369.5, cut to 369. The 320 x 240 photo shows
    // that small ones are scaled up.
    const std::vector<Case> cases = {
        {{2448, 3264}, {640, 853}, {160, 369, 320, 114}},
        {{3264, 2448}, {640, 480}, {160, 183, 320, 114}},
        {{320, 240}, {640, 480}, {160, 183, 320, 114}},
        // A panorama lower than the strip gives a strip of its own height.
        {{4000, 500}, {640, 80}, {160, 0, 320, 80}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.picked.width << " x " << c.picked.height);
        const gfx::Size full = ReceiptPhotoGeometry::fullSize(c.picked);
        EXPECT_EQ(full.width, c.full.width);
        EXPECT_EQ(full.height, c.full.height);
        const gfx::Rect strip = ReceiptPhotoGeometry::stripRect(full);
        EXPECT_EQ(strip.x(), c.strip.x());
        EXPECT_EQ(strip.y(), c.strip.y());
        EXPECT_EQ(strip.width(), c.strip.width());
        EXPECT_EQ(strip.height(), c.strip.height());
    }
}

class ReceiptPhotoStoreTest : public receipttest::ReceiptScreenTest {
protected:
    static std::size_t storedImages() {
        auto found = APCoreData::searchObjectsInContext(APImage::kEntityName, std::nullopt, "", true,
                                                        APCoreData::sharedInstance()->managedObjectContext());
        return found ? found->size() : 0;
    }
    // Missing or undecodable data gives 0 x 0, so the size checks fail without reading an empty
    // value.
    static gfx::Size pixels(const std::optional<core::Data>& png) {
        if (!png) return {0, 0};
        auto decoded = gfx::Image::decode(*png);
        if (!decoded) return {0, 0};
        return {static_cast<double>((*decoded)->pixelWidth()), static_cast<double>((*decoded)->pixelHeight())};
    }
};

TEST_F(ReceiptPhotoStoreTest, APickedPhotoIsStoredAsPngTwiceAndReplacesTheOldOneInTheStore) {
    auto receipt = storedReceipt("Lunch");
    ASSERT_TRUE(ReceiptPictureViewController::storePhoto(*receipt, *gfx::Image::blank(320, 240)));
    auto first = receipt->image();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(pixels(first->imageFull()).width, 640);
    EXPECT_EQ(pixels(first->imageFull()).height, 480);
    EXPECT_EQ(pixels(first->imageCropped()).width, 320);
    EXPECT_EQ(pixels(first->imageCropped()).height, 114);
    EXPECT_FALSE(first->hasChanges());  // saved

    ASSERT_TRUE(ReceiptPictureViewController::storePhoto(*receipt, *gfx::Image::blank(3264, 2448)));
    EXPECT_NE(receipt->image(), first);
    // A count of one proves that the first image object left the store and was not just unlinked
    // from the receipt.
    EXPECT_EQ(storedImages(), 1u);
    EXPECT_EQ(receipt->image()->receipt(), receipt);
}

}  // namespace
