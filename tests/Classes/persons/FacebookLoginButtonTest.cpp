/*
 * Checks which face the Facebook login button shows and how buttons follow the connection they
 * share. The face depends on whether the connection is signed in, on the button's style and on
 * whether it is pressed. The connection uses an in-memory keychain and an opener that only records
 * addresses, so a tap opens no browser and signIn() plays the answer that would follow. One
 * sign-in or sign-out reaches every living button.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "LocalizationSystem/RMLocalizationSystem.h"
#include "MemoryKeychain.h"
#include "persons/BizMessageFacebook.h"
#include "persons/FacebookLoginButton.h"
#include "persons/FacebookLoginButtonImages.h"

namespace {

class FacebookLoginButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The accessibility labels are compared with English text.
        RMLocalizationSystem::sharedLocalSystem()->setLanguage("en");
        // Buttons are created without being given a connection, so the shared one has to be in
        // place before the first of them.
        BizMessageFacebook::setSharedInstance(connection);
    }
    void TearDown() override { BizMessageFacebook::setSharedInstance(nullptr); }
    // The token goes in first, so that whoever is told of the login already finds the connection
    // signed in.
    void signIn() {
        connection->facebook().setAccessToken("token", std::nullopt);
        connection->sessionDidLogin();
    }

    std::vector<std::string> opened;
    std::shared_ptr<BizMessageFacebook> connection = BizMessageFacebook::make(
        std::make_shared<personstest::MemoryKeychain>(), [this](const core::URL& url) {
            opened.push_back(url.absoluteString());
            return true;
        });
};

// Signed in, the style makes no difference. Signed out, style 0 has the short caption, style 1 the
// longer one, and style 2 has no face.
TEST_F(FacebookLoginButtonTest, FaceTable) {
    struct Case {
        bool connected;
        int style;
        const char* caption;  // "" no face
    };
    const Case cases[] = {{true, 0, "FacebookLogoutButtonKey"},       {true, 1, "FacebookLogoutButtonKey"},
                          {true, 2, "FacebookLogoutButtonKey"},       {false, 0, "FacebookLoginButtonKey"},
                          {false, 1, "FacebookLoginWithFacebookButtonKey"}, {false, 2, ""}};
    for (const auto& c : cases) {
        EXPECT_EQ(FacebookLoginButtonImages::captionKey(c.connected, c.style), c.caption) << c.connected << c.style;
        // Only the row with the empty caption may have a null image, and that holds for both
        // pressed states.
        for (bool pressed : {false, true})
            EXPECT_EQ(FacebookLoginButtonImages::image(c.connected, c.style, pressed) != nullptr, *c.caption != '\0')
                << c.connected << c.style << pressed;
    }
    auto normal = FacebookLoginButtonImages::image(false, 1, false);
    auto pressed = FacebookLoginButtonImages::image(false, 1, true);
    // Equal sizes keep the button from changing its extent while it is pressed.
    EXPECT_EQ(normal->size(), pressed->size());
}

TEST_F(FacebookLoginButtonTest, EveryButtonSwitchesAfterASignInAndATapSignsOut) {
    auto info = FacebookLoginButton::create();
    auto picker = FacebookLoginButton::create();
    picker->setStyle(1);
    auto none = FacebookLoginButton::create();
    none->setStyle(2);
    EXPECT_EQ(none->imageView()->image(), nullptr);
    EXPECT_EQ(none->sizeThatFits({}), (gfx::Size{0, 0}));
    EXPECT_EQ(info->accessibilityLabel(), "Connect to Facebook");
    const auto wideBefore = picker->imageView()->image()->size();

    // The tap only opens the login address. The faces change once the login is reported.
    info->sendActionsForControlEvents(ui::TouchUpInside);
    EXPECT_EQ(opened.size(), 1u) << "signed out: a tap signs in";
    signIn();
    for (const auto& button : {info, picker, none}) {
        ASSERT_NE(button->imageView()->image(), nullptr);
        // All three have the same signed-in face, even the one that had no image before.
        EXPECT_EQ(button->imageView()->image()->size(), info->imageView()->image()->size());
    }
    EXPECT_NE(picker->imageView()->image()->size(), wideBefore);
    EXPECT_EQ(info->accessibilityLabel(), "Disconnect from Facebook");

    // Tapped on one button, but the sign-out shows on the others too.
    picker->sendActionsForControlEvents(ui::TouchUpInside);
    EXPECT_FALSE(connection->isConnected());
    EXPECT_EQ(none->imageView()->image(), nullptr);
    none.reset();
    signIn();  // a button that is gone is not told
}

TEST_F(FacebookLoginButtonTest, PressingShowsThePressedFaceAndReleasingOutsideDoesNothing) {
    auto button = FacebookLoginButton::create();
    auto normal = button->imageView()->image();
    button->setHighlighted(true);
    // Images are compared as pointers, so image() has to return the same object for the same
    // arguments.
    EXPECT_EQ(button->imageView()->image(), FacebookLoginButtonImages::image(false, 0, true));
    EXPECT_NE(button->imageView()->image(), normal);
    button->setHighlighted(false);
    EXPECT_EQ(button->imageView()->image(), normal);
    button->sendActionsForControlEvents(ui::TouchUpOutside);
    EXPECT_TRUE(opened.empty());
    EXPECT_FALSE(connection->isConnected());
}

}  // namespace
