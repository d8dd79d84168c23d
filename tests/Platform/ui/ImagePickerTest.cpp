/*
 * Checks the choosing of a picture at two levels: the picker controller on top of a fixed source
 * in memory, and the folder source on top of real files. The fixture installs its source as the
 * shared one before a picker is presented and takes it away afterwards, while a recording delegate
 * collects what the picker reports. The folder test needs no window and works directly on a
 * directory it fills itself.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "UiTest.h"
#include "core/Log.h"
#include "ui/FolderImageSource.h"
#include "ui/ImagePickerController.h"

namespace {

using ui::ImagePickerController;
using ui::ImagePickerSourceType;

// A photo library of fixed pictures, and a camera when asked for.
class FixtureSource : public ui::ImagePickerSource {
public:
    bool isAvailable(ImagePickerSourceType type) const override { return type != ImagePickerSourceType::Camera || camera; }
    // The names come in the key order of the map, so "a.png" is the first button in the picker.
    std::vector<std::string> pictures(ImagePickerSourceType) const override {
        std::vector<std::string> names;
        for (const auto& [name, image] : images) names.push_back(name);
        return names;
    }
    std::shared_ptr<gfx::Image> load(const std::string& name) const override {
        auto it = images.find(name);
        return it == images.end() ? nullptr : it->second;
    }
    std::map<std::string, std::shared_ptr<gfx::Image>> images{{"a.png", gfx::Image::blank(640, 480)},
                                                               {"b.png", gfx::Image::blank(30, 60)}};
    bool camera = false;
};

class Receiver : public ui::ImagePickerControllerDelegate {
public:
    void imagePickerControllerDidFinishPickingMediaWithInfo(ImagePickerController&, const ui::ImagePickerMediaInfo& info) override {
        // Stores a copy, so the tests can inspect the information after the callback has returned.
        picked.push_back(info);
    }
    void imagePickerControllerDidCancel(ImagePickerController&) override { ++cancels; }
    std::vector<ui::ImagePickerMediaInfo> picked;
    int cancels = 0;
};

class ImagePickerTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // The source is static state shared by all pickers; TearDown sets it back to null so that
        // no later test sees these pictures.
        ImagePickerController::setSharedSource(source);
        window = showInWindow(root);
        picker->setDelegate(receiver);
    }
    void TearDown() override {
        ImagePickerController::setSharedSource(nullptr);
        UiTest::TearDown();
    }
    void tap(const ui::View& view) {
        advance(1);
        gfx::Point p = view.convertPointToWindow(view.bounds().center());
        window->sendTouch(ui::TouchPhase::Began, p);
        window->sendTouch(ui::TouchPhase::Ended, p);
    }
    std::shared_ptr<FixtureSource> source = std::make_shared<FixtureSource>();
    std::shared_ptr<Receiver> receiver = std::make_shared<Receiver>();
    std::shared_ptr<ui::ViewController> root = std::make_shared<ui::ViewController>();
    std::shared_ptr<ImagePickerController> picker = std::make_shared<ImagePickerController>();
    std::shared_ptr<ui::Window> window;
};

TEST_F(ImagePickerTest, APresentedPickerHandsOverTheTappedPictureWithItsCut) {
    EXPECT_FALSE(ImagePickerController::isSourceTypeAvailable(ImagePickerSourceType::Camera));
    EXPECT_TRUE(ImagePickerController::isSourceTypeAvailable(ImagePickerSourceType::PhotoLibrary));
    picker->setAllowsEditing(true);
    root->presentModalViewController(picker, true);
    // The presentation is animated, so the clock is moved on before the buttons are counted and
    // tapped.
    advance(1);
    ASSERT_EQ(picker->pictureButtons().size(), 2u);
    tap(*picker->pictureButtons()[0]);
    ASSERT_EQ(receiver->picked.size(), 1u);
    const auto& info = receiver->picked[0];
    EXPECT_EQ(info.originalImage->pixelWidth(), 640);
    ASSERT_TRUE(info.editedImage);
    // The cut is the largest centred square: the side is the smaller of 640 and 480, and x starts
    // at (640 - 480) / 2 = 80.
    EXPECT_EQ(info.editedImage->pixelWidth(), 480);
    EXPECT_EQ(info.editedImage->pixelHeight(), 480);
    EXPECT_EQ(info.cropRect, gfx::Rect(80, 0, 480, 480));
    EXPECT_EQ(info.mediaType, "public.image");
    // Picking does not close the picker by itself and this delegate does not dismiss it, so the
    // cancel button can still be tapped.
    tap(*picker->cancelButton());
    EXPECT_EQ(receiver->cancels, 1);
}

TEST_F(ImagePickerTest, WithoutEditingOnlyTheOriginalComes) {
    root->presentModalViewController(picker, false);
    runUntilIdle();
    picker->pickPicture("b.png");
    // A name the source cannot load reaches no delegate call, so one picture remains recorded.
    picker->pickPicture("gone.png");
    ASSERT_EQ(receiver->picked.size(), 1u);
    EXPECT_FALSE(receiver->picked[0].editedImage);
}

TEST(FolderImageSource, OffersThePicturesOfItsFolderAndNothingOutsideIt) {
    // SOLVRA_HOME must be set before this runs, since a string cannot be built from a null
    // pointer.
    std::string folder = std::string(std::getenv("SOLVRA_HOME")) + "/Pictures";
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(gfx::Image::blank(4, 4)->writePNG(folder + "/b.png"));
    ASSERT_TRUE(gfx::Image::blank(4, 4)->writePNG(folder + "/A.PNG"));
    std::ofstream(folder + "/notes.txt") << "x";
    std::ofstream(folder + "/broken.jpg") << "not a picture";
    ui::FolderImageSource source(folder);
    EXPECT_FALSE(source.isAvailable(ImagePickerSourceType::Camera));
    // Files are chosen by extension, ignoring case, and not by content: "broken.jpg" is listed,
    // "notes.txt" is not.
    EXPECT_EQ(source.pictures(ImagePickerSourceType::PhotoLibrary),
              (std::vector<std::string>{"A.PNG", "b.png", "broken.jpg"}));
    EXPECT_TRUE(source.load("b.png"));
    // The capture has to exist before the load that is expected to log.
    core::LogCapture log;
    EXPECT_FALSE(source.load("broken.jpg"));
    EXPECT_TRUE(log.contains("could not be read"));
    // This path leads back to a file that exists in the folder, yet it is refused because the name
    // steps outside.
    EXPECT_FALSE(source.load("../Pictures/b.png"));
    EXPECT_FALSE(ui::FolderImageSource(folder + "/none").isAvailable(ImagePickerSourceType::PhotoLibrary));
}

}  // namespace
