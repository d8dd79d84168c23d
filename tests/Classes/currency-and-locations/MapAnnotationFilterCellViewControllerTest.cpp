/*
 * Loads the filter cell's interface from short texts and checks which outlets are bound. The
 * fixture registers the image view class first, because the texts name it; then each test makes a
 * fresh cell and hands it to the loader as owner. A good text must bind all three outlets, a bad
 * one must fail and leave the icon unbound.
 */
#include <gtest/gtest.h>

#include "support/ResultTesting.h"

#include <memory>
#include <string>

#include "currency-and-locations/MapAnnotationFilterCellViewController.h"
#include "ui/ClassRegistry.h"
#include "ui/InterfaceLoader.h"

namespace {

class MapAnnotationFilterCell : public ::testing::Test {
protected:
    // The loader finds classes by name, so "ImageView" has to be known before a text that uses it
    // is loaded.
    void SetUp() override { ui::ClassRegistry::shared().registerType<ui::ImageView>("ImageView"); }
};

TEST_F(MapAnnotationFilterCell, BindsItsOutletsAndRegistersByName) {
    EXPECT_TRUE(ui::ClassRegistry::shared().contains("MapAnnotationFilterCellViewController"));

    MapAnnotationFilterCellViewController cell;
    auto loaded = ui::InterfaceLoader::loadText(R"({"objects": [
        {"class": "Label", "outlet": "titleLabel", "text": "Minibank"},
        {"class": "ImageView", "outlet": "iconImage"},
        {"class": "ImageView", "outlet": "selectionImage"}]})",
                                                &cell, "MapAnnotationFilterCellViewController.json");
    ASSERT_TRUE(loaded) << testsupport::errorText(loaded);
    ASSERT_TRUE(cell.titleLabel());
    EXPECT_EQ(cell.titleLabel()->text(), "Minibank");
    EXPECT_TRUE(cell.iconImage());
    EXPECT_TRUE(cell.selectionImage());
    // Both outlets have the same class, so only this comparison shows that each got an object of
    // its own.
    EXPECT_NE(cell.iconImage(), cell.selectionImage());
}

TEST_F(MapAnnotationFilterCell, RejectsUnknownOrMistypedOutlets) {
    // The first text puts a label into an outlet that exists but takes an image view; the second
    // names an outlet the cell does not have.
    for (const char* file : {R"({"objects": [{"class": "Label", "outlet": "iconImage"}]})",
                             R"({"objects": [{"class": "Label", "outlet": "subtitleLabel"}]})"}) {
        MapAnnotationFilterCellViewController cell;
        auto loaded = ui::InterfaceLoader::loadText(file, &cell, "MapAnnotationFilterCellViewController.json");
        EXPECT_FALSE(loaded) << file;
        EXPECT_FALSE(cell.iconImage());
    }
}

}  // namespace
