/*
 * Exercises the Facebook connection without a network: the tests call the session and request
 * callbacks themselves and hand in parsed JSON as the answer. The token lives in an in-memory
 * keychain and its expiry in the user defaults, so a second instance built on the same keychain
 * stands for a restarted app. A manual clock decides when a token runs out. A recording delegate
 * collects sign-ins, failures and results, and a flag on the connection chooses whether a loaded
 * list is stored as friends or searched for one person. The last test goes through the app
 * delegate, from opening the sign-in address to its return.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Libraries/VuzoRed/TrackingRecorder.h"
#include "MemoryKeychain.h"
#include "PersonStoreTest.h"
#include "core/Clock.h"
#include "core/JSON.h"
#include "core/Log.h"
#include "core/UserDefaults.h"
#include "persons/BizMessageFacebook.h"
#include "persons/PersonsLaunchHooks.h"
#include "shell/SolvraAppDelegate.h"
#include "ui/Application.h"
#include "social/SocialError.h"

namespace {

using personstest::MemoryKeychain;

// Counts calls instead of keeping the errors, since the tests ask how often each outcome was
// reported. Results are kept in order of arrival.
struct RecordingFacebookDelegate : BizMessageFacebookDelegate {
    int logins = 0, loginFailures = 0, requestFailures = 0, starts = 0;
    std::vector<BizMessageFacebookResult> results;
    void didFinishFacebookLogin() override { ++logins; }
    void didFailFacebookLoginWithError(const std::optional<core::Error>&) override { ++loginFailures; }
    void didStartFacebookRequest(social::Request&) override { ++starts; }
    void didFailFacebookRequestWithError(const std::optional<core::Error>&) override { ++requestFailures; }
    void didFinishFacebookRequestWithObject(const BizMessageFacebookResult& result) override {
        results.push_back(result);
    }
};

struct CountingButton : BizFacebookStatusListener {
    int changes = 0;
    void connectedStatusWasChanged() override { ++changes; }
};

// The text must be valid JSON with an array at the top, as neither dereference is checked. The
// array is returned by value because the parsed document is a temporary.
core::Value::Array entries(const char* json) { return *core::JSON::read(json)->asArray(); }

class BizMessageFacebookTest : public personstest::PersonStoreTest {
protected:
    void SetUp() override {
        PersonStoreTest::SetUp();
        // The clock is installed before the connection is made, so times seen by the connection
        // start from this known second.
        clock = core::ManualClock::install(1'700'000'000);
        // The opener claims success without opening anything.
        facebook = BizMessageFacebook::make(keychain, [](const core::URL&) { return true; });
        facebook->setDelegate(delegate);
    }
    // What the session does when the dialog returns a token.
    void signIn(const std::string& token, std::optional<core::Date> expiry) {
        // The token has to be in the session before the callback runs, since the callback is what
        // stores it.
        facebook->facebook().setAccessToken(token, expiry);
        facebook->sessionDidLogin();
    }
    // A handle the callbacks can be given; it reports to nobody.
    std::shared_ptr<social::Request> request =
        social::Request::failing(social::SocialError::make(social::SocialError::NotSignedIn), {});

    std::shared_ptr<core::ManualClock> clock;
    std::shared_ptr<MemoryKeychain> keychain = std::make_shared<MemoryKeychain>();
    std::shared_ptr<BizMessageFacebook> facebook;
    std::shared_ptr<RecordingFacebookDelegate> delegate = std::make_shared<RecordingFacebookDelegate>();
};

TEST_F(BizMessageFacebookTest, SignInKeepsTheTokenForTheNextInstanceAndSignOutClearsIt) {
    TrackingRecorder tracking;
    // One hour, 3,600 seconds, after the installed start time.
    const core::Date expiry(1'700'003'600);
    signIn("token-1", expiry);
    EXPECT_EQ(delegate->logins, 1);
    EXPECT_EQ(core::UserDefaults::standard()->dateForKey(BizMessageFacebook::kExpirationDateKey), expiry);
    EXPECT_FALSE(core::UserDefaults::standard()->hasValueForKey(BizMessageFacebook::kAccessTokenKey));

    // Nothing is passed over but the keychain; the expiry is found through the shared defaults.
    auto restarted = BizMessageFacebook::make(keychain, {});
    EXPECT_TRUE(restarted->isConnected());
    EXPECT_EQ(restarted->facebook().accessToken(), "token-1");
    EXPECT_EQ(restarted->facebook().expirationDate(), expiry);

    // Brings the clock to 1,700,003,600, exactly the expiry, and the token already counts as run
    // out at that second.
    clock->advance(3600);
    EXPECT_FALSE(restarted->isConnected());

    facebook->logout();
    EXPECT_TRUE(keychain->items.empty());
    EXPECT_FALSE(core::UserDefaults::standard()->hasValueForKey(BizMessageFacebook::kExpirationDateKey));
    EXPECT_FALSE(BizMessageFacebook::make(keychain, {})->isConnected());
    const std::string root = "page /mobileapp/solvra/iphone/hovedversjon/Startside/Innstillinger";
    // Two records for one sign-in and one sign-out: instances that load a stored token do not
    // track a sign-in of their own.
    EXPECT_EQ(tracking.records(),
              (std::vector<std::string>{root + "/Facebook/LoggPaa/", root + "/Facebook/LoggAv/"}));
    EXPECT_EQ(delegate->logins, 1) << "the delegate is not told of a sign-out";
}

TEST_F(BizMessageFacebookTest, ATokenOfTheDefaultsMovesIntoTheKeychain) {
    auto defaults = core::UserDefaults::standard();
    // No expiry is stored beside this token, and the connection still counts as signed in.
    defaults->setString("old-token", BizMessageFacebook::kAccessTokenKey);
    auto loaded = BizMessageFacebook::make(keychain, {});
    EXPECT_TRUE(loaded->isConnected());
    EXPECT_EQ(loaded->facebook().accessToken(), "old-token");
    // The move removes the old copy, so the token is not left in both places.
    EXPECT_FALSE(defaults->hasValueForKey(BizMessageFacebook::kAccessTokenKey));
    std::string kept;
    ASSERT_EQ(keychain->copyString(BizMessageFacebook::kAccessTokenKey, "Facebook", kept),
              security::KeychainStatus::Success);
    EXPECT_EQ(kept, "old-token");
}

TEST_F(BizMessageFacebookTest, AFailedOrCancelledSignInStoresAndTracksNothing) {
    TrackingRecorder tracking;
    facebook->sessionDidNotLogin(true);
    EXPECT_EQ(delegate->loginFailures, 1);
    EXPECT_TRUE(keychain->items.empty());
    EXPECT_TRUE(tracking.records().empty());
}

TEST_F(BizMessageFacebookTest, TheFriendsListReplacesTheEarlierFacebookPersons) {
    // Seeds the cache with one friend. This also adds a result to the delegate, which is why two
    // are expected after the next list.
    facebook->requestDidLoad(*request, core::Value(entries(R"([{"uid": 1, "first_name": "Old"}])")));
    facebook->getFriends();  // not signed in: the request fails later, the cache is cleared now
    EXPECT_TRUE(BizPersonCache::sharedInstance()->personsFromFacebookInCache().empty());

    // The first id has 18 digits, far beyond 32 bits, and must come back as text with every digit
    // intact. The other three entries cover a null picture, the literal text "<null>" and a plain
    // http address, and each of them ends up without a picture address.
    facebook->requestDidLoad(*request, core::Value(entries(R"([
        {"uid": 100004567890123456, "first_name": "Kari", "last_name": "Nordmann",
         "pic_square": "https://pictures.example/kari.jpg"},
        {"uid": 2, "first_name": "Ola", "last_name": null, "pic_square": null},
        {"uid": 3, "first_name": "Per", "pic_square": "<null>"},
        {"uid": 4, "first_name": "Åse", "pic_square": "http://pictures.example/plain.jpg"}
    ])")));
    ASSERT_EQ(delegate->results.size(), 2u);
    const auto& persons = *delegate->results.back().persons;
    ASSERT_EQ(persons.size(), 4u);
    EXPECT_EQ(persons[0]->facebookId(), "100004567890123456");
    EXPECT_EQ(persons[0]->profileImageURL(), "https://pictures.example/kari.jpg");
    EXPECT_EQ(persons[1]->lastName(), std::nullopt);
    for (size_t i = 1; i < 4; ++i) EXPECT_EQ(persons[i]->profileImageURL(), std::nullopt) << i;
    // No save is called here, so finding the four persons after the reset shows that handling the
    // list stored them.
    BizPersonCache::resetSharedInstance();
    EXPECT_EQ(BizPersonCache::sharedInstance()->personsFromFacebookInCache().size(), 4u);
    EXPECT_TRUE(BizPersonCache::sharedInstance()->fBcacheTimestamp());
}

TEST_F(BizMessageFacebookTest, SyncScoringTable) {
    // Entries 2 and 3 differ only in letter case, which makes them equal for the comparison. Entry
    // 4 has no first name, to show that a missing name in the list does not match a missing name
    // in the query.
    const auto list = entries(R"([
        {"uid": 1, "first_name": "kari", "last_name": "Berg"},
        {"uid": 2, "first_name": "Kari", "last_name": "NORDMANN"},
        {"uid": 3, "first_name": "Kari", "last_name": "Nordmann"},
        {"uid": 4, "first_name": null, "last_name": "Hansen"},
        {"uid": 5, "first_name": "Hansen", "last_name": "Per"}
    ])");
    struct Case {
        std::optional<std::string> first, last;
        std::optional<long> uid;  // none: no answer
    };
    // For "Kari Nordmann", entry 1 matches by first name alone while 2 and 3 match in full, and 2
    // comes first. For "KARI" without a last name, entries 1, 2 and 3 tie, so 1 is taken. An empty
    // name counts like a missing one, and a query without either name gets no answer.
    const Case cases[] = {
        {"Kari", "Nordmann", 2},  // full match beats first name only; on equal scores the first wins
        {"KARI", std::nullopt, 1},
        {"Kari", "", 1},
        {std::nullopt, "Hansen", 4},
        {"", "Per", 5},
        {std::nullopt, std::nullopt, std::nullopt},
        {"", "", std::nullopt},
        {"Nobody", "Known", std::nullopt},
    };
    for (const auto& c : cases) {
        auto match = BizMessageFacebook::bestMatch(list, c.first, c.last);
        ASSERT_EQ(match.has_value(), c.uid.has_value()) << c.first.value_or("-") << " " << c.last.value_or("-");
        if (c.uid) {
            EXPECT_EQ(match->at("uid").asInt64(), *c.uid) << c.first.value_or("-");
        }
    }
}

TEST_F(BizMessageFacebookTest, ASynchronisationAnswersTheMatchingEntryOnce) {
    auto person = storedPerson("Ola", "Nordmann");
    // With the flag set, the next loaded list is searched for this person and answered as a single
    // entry, without a list of persons.
    facebook->setDoSync(true);
    facebook->attributesForSyncingPerson(person);
    EXPECT_EQ(delegate->starts, 1);
    facebook->requestDidLoad(*request, core::Value(entries(R"([{"uid": 7, "first_name": "Ola", "last_name": "Nordmann"}])")));
    ASSERT_EQ(delegate->results.size(), 1u);
    EXPECT_FALSE(delegate->results[0].persons);
    ASSERT_TRUE(delegate->results[0].entry);
    EXPECT_EQ(delegate->results[0].entry->at("uid").asInt64(), 7);
    // The answer clears the flag, so it covers one request and has to be set again for another
    // synchronisation.
    EXPECT_FALSE(facebook->doSync());

    // A null person is reported to the delegate as a failed request.
    facebook->attributesForSyncingPerson(nullptr);
    EXPECT_EQ(delegate->requestFailures, 1);
}

TEST_F(BizMessageFacebookTest, AFailedRequestIsLoggedByDomainAndCodeOnly) {
    signIn("secret-token-value", std::nullopt);
    // Capturing starts after the sign-in, so the log holds what the failure writes.
    core::LogCapture log;
    facebook->setDoSync(true);
    // The token is placed in the error's message, where an address may carry it. The log must show
    // the domain and code but not that message.
    facebook->requestDidFail(*request, core::Error::make("social.Error", 3, "https://graph.example/?access_token=secret-token-value"));
    // A failure clears the flag as an answer does, so a later friends list is not mistaken for a
    // synchronisation.
    EXPECT_FALSE(facebook->doSync());
    EXPECT_EQ(delegate->requestFailures, 1);
    EXPECT_TRUE(log.contains("social.Error 3"));
    EXPECT_EQ(log.count("secret-token-value"), 0u);
}

TEST_F(BizMessageFacebookTest, EveryRegisteredButtonIsToldOfEveryChange) {
    auto twice = std::make_shared<CountingButton>();
    auto once = std::make_shared<CountingButton>();
    auto gone = std::make_shared<CountingButton>();
    facebook->registerButton(twice);
    // Registrations are not merged: a button registered twice is told twice for each change.
    facebook->registerButton(twice);
    facebook->registerButton(once);
    facebook->registerButton(gone);
    // The registration does not keep the button alive, and the sign-in below has to pass over the
    // one that is gone.
    gone.reset();
    signIn("token", std::nullopt);
    EXPECT_EQ(twice->changes, 2);
    EXPECT_EQ(once->changes, 1);

    // One call removes both registrations, so this count stays at 2. The other button goes from 1
    // to 3 through the sign-out and the failed sign-in.
    facebook->unregisterButton(twice.get());
    facebook->logout();
    facebook->sessionDidNotLogin(false);
    EXPECT_EQ(twice->changes, 2);
    EXPECT_EQ(once->changes, 3);
}

TEST_F(BizMessageFacebookTest, TheAppHandsOnlyItsOwnSignInReturnToTheConnection) {
    std::vector<std::string> opened;
    auto connection = BizMessageFacebook::make(keychain, [&opened](const core::URL& url) {
        opened.push_back(url.absoluteString());
        return true;
    });
    connection->setDelegate(delegate);
    // The shared instance and the launch hooks must both be in place before the app delegate
    // receives an address, as they link it to this connection.
    BizMessageFacebook::setSharedInstance(connection);
    PersonsLaunchHooks::install();
    SolvraAppDelegate app;
    auto open = [&app](const std::string& address) {
        return app.applicationOpenURLSourceApplicationAnnotation(ui::Application::shared(), *core::URL::parse(address),
                                                                 "", core::Value());
    };
    EXPECT_FALSE(open("fb100000000000001://authorize#access_token=unasked&state=x")) << "no sign-in pending";
    connection->authorize();
    ASSERT_EQ(opened.size(), 1u);
    std::string state;
    // The state value is made during authorize, so it is read back from the opened address in
    // order to build a matching return.
    for (const auto& item : core::URL::parse(opened[0])->queryItems())
        if (item.name == "state") state = item.value.value_or("");
    // The state is right and the scheme is not, which is enough to refuse it. The refusal leaves
    // the pending sign-in usable, as the next return succeeds.
    EXPECT_FALSE(open("fb999://authorize#access_token=other&state=" + state)) << "another app's return";
    EXPECT_FALSE(connection->isConnected());
    EXPECT_TRUE(open("fb100000000000001://authorize#access_token=granted&expires_in=3600&state=" + state));
    EXPECT_TRUE(connection->isConnected());
    EXPECT_EQ(delegate->logins, 1);
    // Both settings are static and would outlast the test, while the connection's opener refers to
    // the local vector above.
    SolvraAppDelegate::setSignInReturnHandler({});
    BizMessageFacebook::setSharedInstance(nullptr);
}

}  // namespace
