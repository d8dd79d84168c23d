// The social network's peer as the app meets it: the sign-in page returns to the app with the
// token and the state, and the friend list with its pictures arrives through the app's connection.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "Classes/persons/MemoryKeychain.h"
#include "VuzoRed/APCoreData.h"
#include "core/RunLoop.h"
#include "core/Substrings.h"
#include "gfx/Image.h"
#include "net/URLConnection.h"
#include "persons/BizMessageFacebook.h"
#include "persons/BizPersonCache.h"
#include "support/DemoPeers.h"

namespace {

net::URLLoadResult fetch(const std::string& url) {
    return net::URLConnection::sendSynchronousRequest(net::URLRequest::withURLString(url, 10));
}

std::string text(const net::URLLoadResult& result) { return std::string(result.data.begin(), result.data.end()); }

// Keeps what the friend request ends with. The list is optional so that no answer yet differs from
// an empty answer, and failed lets a wait end at once on an error instead of at its time limit.
struct FriendsDelegate : BizMessageFacebookDelegate {
    std::optional<std::vector<std::shared_ptr<APPerson>>> friends;
    bool failed = false;
    void didFinishFacebookLogin() override {}
    void didFailFacebookLoginWithError(const std::optional<core::Error>&) override {}
    void didFailFacebookRequestWithError(const std::optional<core::Error>&) override { failed = true; }
    void didFinishFacebookRequestWithObject(const BizMessageFacebookResult& result) override { friends = result.persons; }
};

class SocialPeer : public ::testing::Test {
protected:
    // The data store and the person cache are shared by the whole process, so persons from an
    // earlier test would otherwise count in this one.
    SocialPeer() {
        APCoreData::sharedInstance()->resetInstance();
        BizPersonCache::resetSharedInstance();
    }
    ~SocialPeer() override {
        // Work still queued runs now, while the server and the connection exist: members are
        // destroyed only after this body. The shared stores are cleared last, so that late results
        // don't stay behind.
        core::RunLoop::main().runUntilIdle();
        BizPersonCache::resetSharedInstance();
        APCoreData::sharedInstance()->resetInstance();
    }

    // The address of the page's button, as the browser would follow it.
    static std::string buttonAddress(const std::string& page) {
        std::smatch found;
        // An empty string means that the page has no button, which the refusal test relies on. In
        // the page's HTML a link writes "&" as "&amp;", so that is turned back before the address
        // is used.
        if (!std::regex_search(page, found, std::regex("id=\"allow\" href=\"([^\"]*)\""))) return "";
        return core::replaceAll(found[1].str(), "&amp;", "&");
    }

    // Members are destroyed in reverse order, so the server outlives the connection that talks to
    // it, and dialog outlives the callback that writes to it.
    testsupport::DemoPeers demo;
    std::optional<core::URL> dialog;
    // In place of a browser, the callback keeps the address that authorize() wants opened and
    // reports success. The keychain is held in memory, so no token outlasts the test.
    std::shared_ptr<BizMessageFacebook> facebook = BizMessageFacebook::make(
        std::make_shared<personstest::MemoryKeychain>(), [this](const core::URL& url) {
            dialog = url;
            return true;
        });
};

TEST_F(SocialPeer, TheSignInPageReturnsToTheAppWithTheTokenAndTheState) {
    facebook->authorize();
    ASSERT_TRUE(dialog);
    auto page = fetch(dialog->absoluteString());
    ASSERT_EQ(page.statusCode(), 200);
    const std::string back = buttonAddress(text(page));
    // The token travels after the "#", in the fragment, under the address scheme made of "fb" and
    // the app's ID.
    ASSERT_TRUE(core::hasPrefix(back, "fb" + BizMessageFacebook::sessionSettings().appId + "://authorize#"));
    EXPECT_TRUE(core::contains(back, "access_token=demo-"));
    EXPECT_TRUE(core::contains(back, "expires_in="));

    // A return with another state is refused; the page's own is taken.
    auto forged = core::URL::parse(std::regex_replace(back, std::regex("state=[^&]*"), "state=other"));
    EXPECT_FALSE(facebook->handleOpenURL(*forged));
    EXPECT_FALSE(facebook->isConnected());
    // Comes after the forged return on purpose: a refusal must not use up the sign-in that is
    // waiting.
    EXPECT_TRUE(facebook->handleOpenURL(*core::URL::parse(back)));
    EXPECT_TRUE(facebook->isConnected());
    EXPECT_TRUE(core::hasPrefix(facebook->facebook().accessToken(), "demo-"));

    // Two sign-ins, two tokens.
    facebook->authorize();
    EXPECT_NE(buttonAddress(text(fetch(dialog->absoluteString()))), back);
}

TEST_F(SocialPeer, TheDialogRefusesAnotherAppOrReturnAddress) {
    facebook->authorize();
    ASSERT_TRUE(dialog);
    const std::string address = dialog->absoluteString();
    const std::string appId = BizMessageFacebook::sessionSettings().appId;
    // Each row spoils one parameter of a good address. The second puts the expected text in the
    // query of a foreign site, so a server that merely searches for it would be fooled. The third
    // renames state, which leaves the request without one.
    for (const auto& [from, to] : std::vector<std::pair<std::string, std::string>>{
             {"client_id=" + appId, "client_id=42"},
             {"redirect_uri=fb" + appId, "redirect_uri=https%3A%2F%2Fevil.example%2F%3Ffb" + appId},
             {"state=", "nostate="}}) {
        // If the text weren't there, the replacement would change nothing and the good address
        // would be sent.
        ASSERT_TRUE(core::contains(address, from)) << address;
        auto answer = fetch(core::replaceAll(address, from, to));
        EXPECT_EQ(answer.statusCode(), 400) << to;
        EXPECT_EQ(buttonAddress(text(answer)), "") << to;
    }
}

TEST_F(SocialPeer, TheFriendsArriveWithPicturesServedByTheDemo) {
    // Sets the token directly and so skips the sign-in, with no expiry time given.
    facebook->facebook().setAccessToken("demo-token", std::nullopt);
    auto delegate = std::make_shared<FriendsDelegate>();
    facebook->setDelegate(delegate);
    facebook->getFriends();
    // Either outcome ends the wait, and the next check tells them apart.
    ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return delegate->friends || delegate->failed; }, 15));
    ASSERT_TRUE(delegate->friends);
    const auto& friends = *delegate->friends;
    ASSERT_EQ(friends.size(), 21u) << "the own record and 20 friends";
    std::vector<std::string> names;
    for (const auto& person : friends) {
        names.push_back(person->fullName());
        ASSERT_TRUE(person->facebookId());
        const auto picture = person->profileImageURL();
        ASSERT_TRUE(picture) << person->fullName();
        auto served = fetch(*picture);
        ASSERT_EQ(served.statusCode(), 200) << *picture;
        // A picture that can't be decoded becomes a null pointer, which the next line reports with
        // its address.
        auto image = gfx::Image::decode(served.data).valueOr(nullptr);
        ASSERT_TRUE(image) << *picture;
        EXPECT_EQ(image->size().width, 100);
    }
    EXPECT_EQ(names.front(), "Marte Kristiansen");
    EXPECT_NE(std::find(names.begin(), names.end(), "Åse Johnsen"), names.end());
    // The request also fills the shared cache, which was emptied before the test, so the count is
    // exactly the persons just received.
    EXPECT_EQ(BizPersonCache::sharedInstance()->personsFromFacebookInCache().size(), 21u);
}

}  // namespace
