/*
 * Tests the social sign-in session from opening the login dialog to sending requests with the
 * token. The fixture replaces the browser with a recorder, the clock with a manual one and the
 * service with a local server, while the token goes to a real keychain in a private Secret
 * Service. A sign-in is played by calling authorize(), reading the state value out of the recorded
 * URL and handing back a return address that carries it. Shared delegates count the callbacks, so
 * both missing and repeated ones show.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Clock.h"
#include "core/RunLoop.h"
#include "security/Keychain.h"
#include "social/Session.h"
#include "social/SocialError.h"
#include "support/SecretServiceSession.h"
#include "support/TestServer.h"

namespace {

struct RecordingDelegate : social::SessionDelegate {
    int logins = 0, failures = 0, logouts = 0;
    bool lastCancelled = false;
    void sessionDidLogin() override { ++logins; }
    void sessionDidNotLogin(bool cancelled) override {
        ++failures;
        lastCancelled = cancelled;
    }
    void sessionDidLogout() override { ++logouts; }
};

// One counter serves both outcomes, so a value of 1 also rules out a success followed by a
// failure.
struct RecordingRequestDelegate : social::RequestDelegate {
    int calls = 0;
    std::optional<core::Value> result;
    std::optional<core::Error> error;
    void requestDidLoad(social::Request&, const core::Value& value) override {
        ++calls;
        result = value;
    }
    void requestDidFail(social::Request&, const core::Error& failure) override {
        ++calls;
        error = failure;
    }
};

class SocialSession : public ::testing::Test {
protected:
    void SetUp() override {
        if (!testsupport::insidePrivateSecretService()) GTEST_SKIP() << "needs tests/support/with-secret-service";
        // The clock starts at a fixed time before any session exists, so token expiry depends only
        // on what a test advances.
        clock = core::ManualClock::install(1'700'000'000);
    }

    social::SessionSettings settings() const {
        return {"123456", "https://login.example/dialog/oauth", api.url("/"), "fb123456://authorize",
                "Social Test", "access token"};
    }

    // The sessions made here share one keychain item and one delegate, so a second call acts like
    // a restart of the program: the new session can know the token only from the keychain.
    std::unique_ptr<social::Session> makeSession() {
        auto session = std::make_unique<social::Session>(settings(), security::Keychain::standard(),
                                                         [this](const core::URL& url) {
                                                             opened.push_back(url.absoluteString());
                                                             return true;
                                                         });
        session->setDelegate(delegate);
        return session;
    }

    // The state value of the last dialog opened.
    std::string sentState() const {
        // Needs an earlier authorize() call, as the list of opened addresses must not be empty.
        // Taking the last entry gives the state of the newest sign-in when a test starts several.
        auto url = core::URL::parse(opened.back());
        for (const auto& item : url->queryItems())
            if (item.name == "state") return item.value.value_or("");
        return {};
    }

    std::shared_ptr<core::ManualClock> clock;
    testsupport::TestServer api;
    std::vector<std::string> opened;
    std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
};

TEST_F(SocialSession, SignInOpensTheDialogAndTakesTheMatchingReturn) {
    auto session = makeSession();
    EXPECT_FALSE(session->isSessionValid());
    ASSERT_TRUE(session->authorize());
    ASSERT_EQ(opened.size(), 1u);
    // Only the beginning is compared, because the state value that follows is new for each
    // sign-in.
    EXPECT_EQ(opened[0].rfind("https://login.example/dialog/oauth?client_id=123456&redirect_uri=fb123456%3A%2F%2Fauthorize"
                              "&response_type=token&state=", 0), 0u) << opened[0];
    std::string state = sentState();
    EXPECT_EQ(state.size(), 32u);

    // The token travels in the fragment, after "#", together with the state that ties it to the
    // dialog just opened.
    auto back = core::URL::parse("fb123456://authorize#access_token=TOKEN-1&expires_in=3600&state=" + state);
    EXPECT_TRUE(session->handleOpenURL(*back));
    EXPECT_TRUE(session->isSessionValid());
    EXPECT_EQ(session->accessToken(), "TOKEN-1");
    EXPECT_EQ(delegate->logins, 1);
    // The same return again is no longer expected.
    EXPECT_FALSE(session->handleOpenURL(*back));
    EXPECT_EQ(delegate->logins, 1);

    // The token and its expiry come back in a new session, and expire on time.
    auto restored = makeSession();
    EXPECT_TRUE(restored->isSessionValid());
    EXPECT_EQ(restored->accessToken(), "TOKEN-1");
    // One second past the 3600 of expires_in. The clock has not moved since the sign-in, so the
    // restored session must have read the expiry as well as the token.
    clock->advance(3601);
    EXPECT_FALSE(restored->isSessionValid());
}

TEST_F(SocialSession, RefusesReturnsItDidNotAskFor) {
    auto session = makeSession();
    // The text ends at "state=", so each use can append its own value. The first has the right
    // length, but no sign-in is pending yet.
    const std::string forged = "fb123456://authorize#access_token=FORGED&expires_in=3600&state=";
    // Before any sign-in started.
    EXPECT_FALSE(session->handleOpenURL(*core::URL::parse(forged + "0123456789abcdef0123456789abcdef")));

    ASSERT_TRUE(session->authorize());
    std::string state = sentState();
    std::string wrong = state;
    // Changes just the last character, so the length is right and a comparison that stops early
    // would let it through.
    wrong.back() = wrong.back() == '0' ? '1' : '0';
    // The last two carry the correct state, so it is the address alone that must get them refused.
    const std::vector<std::string> refused = {
        forged + wrong,                                                    // a wrong state
        "fb123456://authorize#access_token=FORGED&expires_in=3600",        // no state
        forged + state.substr(0, 16),                                      // a prefix of it
        "fb999999://authorize#access_token=FORGED&state=" + state,         // another app's scheme
        "fb123456://elsewhere#access_token=FORGED&state=" + state,         // another return address
    };
    for (const auto& text : refused) {
        EXPECT_FALSE(session->handleOpenURL(*core::URL::parse(text))) << text;
        EXPECT_FALSE(session->isSessionValid()) << text;
    }
    // A refused return is not a failed sign-in: the delegate hears nothing, and the pending
    // sign-in stays open.
    EXPECT_EQ(delegate->logins + delegate->failures, 0);
    std::string kept;
    // Uses the service and account names from settings(), so it looks exactly where the session
    // would have stored a token.
    EXPECT_EQ(security::Keychain::standard()->copyString("Social Test", "access token", kept),
              security::KeychainStatus::ItemNotFound);

    // The real return still works afterwards.
    EXPECT_TRUE(session->isSignInPending());
    EXPECT_TRUE(session->handleOpenURL(*core::URL::parse("fb123456://authorize#access_token=REAL&state=" + state)));
    EXPECT_EQ(session->accessToken(), "REAL");
    EXPECT_FALSE(session->expirationDate());  // no expires_in: it does not expire
}

TEST_F(SocialSession, DeclinedDialogAndLogout) {
    auto session = makeSession();
    ASSERT_TRUE(session->authorize());
    // A refusal comes back in the query and not in the fragment, and it too carries the state.
    // handleOpenURL returns true because the return was meant for this session, not because the
    // sign-in succeeded.
    EXPECT_TRUE(session->handleOpenURL(*core::URL::parse(
        "fb123456://authorize?error=access_denied&error_reason=user_denied&state=" + sentState())));
    EXPECT_EQ(delegate->failures, 1);
    EXPECT_TRUE(delegate->lastCancelled);
    EXPECT_FALSE(session->isSessionValid());

    // A second sign-in opens a new dialog, so sentState() now gives its state and no longer that
    // of the declined one.
    ASSERT_TRUE(session->authorize());
    ASSERT_TRUE(session->handleOpenURL(*core::URL::parse("fb123456://authorize#access_token=T&state=" + sentState())));
    session->logout();
    EXPECT_EQ(delegate->logouts, 1);
    EXPECT_FALSE(session->isSessionValid());
    EXPECT_FALSE(makeSession()->isSessionValid());  // the keychain item went too
}

TEST_F(SocialSession, BrowserThatDoesNotOpenLeavesNothingPending) {
    // The opener reports that it could not show the dialog. Had the sign-in stayed pending, the
    // session would wait for a return that cannot come.
    social::Session session(settings(), security::Keychain::standard(), [](const core::URL&) { return false; });
    EXPECT_FALSE(session.authorize());
    EXPECT_FALSE(session.isSignInPending());
}

TEST_F(SocialSession, MethodQueryCarriesItsParametersAndTheToken) {
    testsupport::TestReply reply;
    reply.contentType = "application/json";
    reply.body = R"([{"uid": 1001, "first_name": "Kari", "last_name": "Nordmann", "pic_square": null}])";
    api.route("/method/fql.query", reply);
    auto session = makeSession();
    // Puts the token in directly, without a dialog. An empty optional means that it has no expiry
    // date.
    session->setAccessToken("TOKEN-2", std::nullopt);
    auto requestDelegate = std::make_shared<RecordingRequestDelegate>();
    // The method entry selects the path /method/fql.query and is not repeated in the body.
    auto request = session->requestWithParameters(
        {{"method", "fql.query"}, {"query", "SELECT uid FROM user WHERE uid = me()"}}, requestDelegate);
    core::RunLoop::main().runUntil([&] { return requestDelegate->calls > 0; }, 10);

    auto received = api.lastRequest("/method/fql.query");
    EXPECT_EQ(received.method, "POST");
    EXPECT_EQ(received.header("Authorization"), "Bearer TOKEN-2");
    // The session adds format=json by itself. Blanks are sent as %20 and not as "+", and the
    // brackets are escaped too.
    EXPECT_EQ(received.body, "format=json&query=SELECT%20uid%20FROM%20user%20WHERE%20uid%20%3D%20me%28%29");
    // The token belongs in the header only; in the request target it could end up in server logs.
    EXPECT_EQ(received.target.find("TOKEN"), std::string::npos);
    ASSERT_TRUE(requestDelegate->result);
    const auto* entries = requestDelegate->result->asArray();
    // The size is asserted first because the lines below index the array without a check.
    ASSERT_TRUE(entries && entries->size() == 1);
    // The number is compared as text, so an id does not have to pass through a floating-point
    // value.
    EXPECT_EQ(*(*entries)[0].find("uid")->numberText(), "1001");
    EXPECT_TRUE((*entries)[0].find("pic_square")->isNull());
}

TEST_F(SocialSession, ErrorsReachTheDelegateOnce) {
    testsupport::TestReply error;
    error.status = 400;
    error.contentType = "application/json";
    // The service's own code 190 is not what the delegate sees as the error code; the case table
    // expects SocialError::ServiceError for it.
    error.body = R"({"error": {"message": "Invalid OAuth access token.", "code": 190}})";
    api.route("/me", error);
    api.route("/broken", testsupport::TestReply::text("<html>oops</html>"));

    auto session = makeSession();
    struct Case {
        std::string path;
        bool signedIn;
        long code;
    };
    const std::vector<Case> cases = {
        {"me", true, social::SocialError::ServiceError},
        {"broken", true, social::SocialError::NotJSON},
        {"me", false, social::SocialError::NotSignedIn},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // An empty token stands for being signed out. The one session serves all three cases, so
        // the token has to be set again in each.
        session->setAccessToken(c.signedIn ? "TOKEN-3" : "", std::nullopt);
        auto requestDelegate = std::make_shared<RecordingRequestDelegate>();
        auto request = session->requestWithGraphPath(c.path, {}, requestDelegate);
        core::RunLoop::main().runUntil([&] { return requestDelegate->calls > 0; }, 10);
        // The extra pass gives a second callback time to arrive before the count is checked.
        core::RunLoop::main().runUntilIdle();
        EXPECT_EQ(requestDelegate->calls, 1);
        ASSERT_TRUE(requestDelegate->error);
        EXPECT_EQ(requestDelegate->error->code(), c.code);
        // The search is case-sensitive, so the service's phrase "access token" may appear in the
        // description, while the value TOKEN-3 may not.
        EXPECT_EQ(requestDelegate->error->localizedDescription().find("TOKEN"), std::string::npos);
    }
    EXPECT_EQ(api.hits("/me"), 1);  // not signed in: nothing was sent
}

}  // namespace
