/*
 * Drives BizAssistance through real HTTP exchanges with a local partner and checks what it
 * reports, stores, sends and logs. A test sets the partner's reply, starts a request and runs the
 * main loop until the recording delegate has been called. Time comes from a manual clock, so
 * expiry and dates can be checked exactly. The current order, the user defaults and the settings
 * are shared by the whole process, so the fixture resets what it touches before and after each
 * test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "AssistancePartner.h"
#include "Classes/persons/PersonStoreTest.h"
#include "assistance/BizAssistance.h"
#include "core/Clock.h"
#include "core/DateFormatter.h"
#include "core/KeyedArchiver.h"
#include "core/Log.h"
#include "core/RunLoop.h"
#include "core/UserDefaults.h"

namespace {

using assistancetest::AssistancePartner;

// Keeps the last outcome of each kind and counts all of them in `reports`, so a test can tell both
// which callback came and that no second one followed.
class RecordingDelegate : public BizAssistanceDelegate {
public:
    explicit RecordingDelegate(bool answersFailures = true) : answersFailures_(answersFailures) {}

    void didFailRegisteringRecord(const std::shared_ptr<APAssistanceRecord>& record) override {
        ++reports;
        failedRegistration = record;
    }
    // With false, the delegate declares that it takes no failures, which sends BizAssistance down
    // its logging path instead.
    bool implementsDidFailRegisteringRecord() const override { return answersFailures_; }
    void didFinishRegisteringRecord(const std::shared_ptr<APAssistanceRecord>& record) override {
        ++reports;
        registered = record;
    }
    void didFailFetchingRecordWithID(std::int32_t assistanceID) override {
        ++reports;
        failedFetch = assistanceID;
    }
    bool implementsDidFailFetchingRecordWithID() const override { return answersFailures_; }
    void didFinishFetchingRecord(const std::shared_ptr<APAssistanceRecord>& record) override {
        ++reports;
        fetched = record;
    }

    // Only grows by itself. A test that makes a second request sets it to 0 first, or settle()
    // would find the old report and stop waiting at once.
    int reports = 0;
    std::shared_ptr<APAssistanceRecord> failedRegistration, registered, fetched;
    std::optional<std::int32_t> failedFetch;

private:
    bool answersFailures_;
};

class BizAssistanceTest : public personstest::PersonStoreTest {
protected:
    void SetUp() override {
        PersonStoreTest::SetUp();
        clock = core::ManualClock::install(1'370'250'000.0);
        // The current order is static state and would otherwise carry over from an earlier test.
        BizAssistance::forgetCurrentRecordInMemory();
        setLanguage("en");
        assistance->setDelegate(delegate);
    }
    void TearDown() override {
        // Dropped first, while the manual clock and the store it works with are still in place.
        assistance.reset();
        BizAssistance::forgetCurrentRecordInMemory();
        BizAssistance::setVendorIdentifierSource(nullptr);
        core::Clock::setShared(std::make_shared<core::RealClock>());
        PersonStoreTest::TearDown();
    }

    static void setLanguage(const std::string& code) {
        core::UserDefaults::standard()->setArray({core::Value(code)}, "AppleLanguages");
    }
    static std::shared_ptr<core::UserDefaults> defaults() { return core::UserDefaults::standard(); }

    std::shared_ptr<APPerson> owner() {
        auto person = storedPerson("ola", "nordmann");
        person->setIsOwner(true);
        person->setPhoneNumber("+4791234567");
        person->setRegistrationNumber("AB12345");
        return person;
    }

    // Waits for the first report, then drains the loop so that an unwanted second one is counted
    // as well. The result of the wait is ignored: if no report comes, the test's own expectations
    // fail.
    void settle() {
        core::RunLoop::main().runUntil([&] { return delegate->reports > 0; }, 10);
        core::RunLoop::main().runUntilIdle();
    }

    // Gives null when the registration fails, provided `registered` was empty beforehand. A test
    // that registers repeatedly and cares about the outcome clears it between rounds.
    std::shared_ptr<APAssistanceRecord> registerAtPlace(const std::string& place = "E6 ved Moss") {
        assistance->startRegisteringAssistanceRecordForPerson(*owner(), place, "STA");
        settle();
        return delegate->registered;
    }

    AssistancePartner partner;
    std::shared_ptr<core::ManualClock> clock;
    std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
    std::shared_ptr<BizAssistance> assistance = BizAssistance::create();
};

// Finds only a start tag without attributes, and the match is exact: "Oppdrag" looks for
// "<Oppdrag>" and so passes over "<OppdragKilde>". The 2 added to the name's size skips the angle
// brackets, for "Spraak" 6 + 2 = 8 characters.
std::string element(const std::string& body, const std::string& name) {
    auto start = body.find("<" + name + ">");
    if (start == std::string::npos) return "(absent)";
    start += name.size() + 2;
    return body.substr(start, body.find("</" + name + ">", start) - start);
}

TEST_F(BizAssistanceTest, AnOrderExpiresMoreThan36000SecondsFromItsRegistrationEitherWay) {
    EXPECT_FALSE(BizAssistance::shouldTimeOutAssistanceRecord()) << "nothing stored";
    struct Case {
        double offset;  // now minus the registration time
        bool expired;
    };
    // The limit itself is still valid: 36000 seconds, ten hours, does not expire but 36001 does.
    // Negative offsets stand for a clock set back after the registration, and they count by their
    // size.
    for (const auto& c : std::vector<Case>{{0, false}, {36000, false}, {36001, true}, {-36000, false}, {-36001, true}}) {
        SCOPED_TRACE(c.offset);
        const double registered = 1'370'250'000.0;
        // The previous round moved the clock, so it goes back before the order is started anew.
        clock->setNow(registered);
        BizAssistance::startetAnAssistanceRecord();
        clock->setNow(registered + c.offset);
        EXPECT_EQ(BizAssistance::shouldTimeOutAssistanceRecord(), c.expired);
    }
}

TEST_F(BizAssistanceTest, AnOrderKeptWithoutARegistrationTimeExpiresInItsTurn) {
    auto record = std::make_shared<APAssistanceRecord>();
    record->setAssistanceID(55);
    BizAssistance::saveAssistanceRecord(record);
    // No start time was given, so the order is not expired yet. It must not live forever either:
    // by now a time has to have been taken, since 36001 seconds later the order is out.
    EXPECT_FALSE(BizAssistance::shouldTimeOutAssistanceRecord());
    clock->setNow(clock->now() + 36001);
    EXPECT_TRUE(BizAssistance::shouldTimeOutAssistanceRecord());
}

TEST_F(BizAssistanceTest, TimingOutLeavesNothingBehind) {
    auto record = std::make_shared<APAssistanceRecord>();
    record->setAssistanceID(7);
    BizAssistance::saveAssistanceRecord(record);
    BizAssistance::startetAnAssistanceRecord();
    // Gives the cancelled date a value too, so that there is something to remove under all three
    // keys.
    BizAssistance::assistanceRecordBecameCancelled();
    // Compares pointers: loading hands back the very object saved, as long as memory has not been
    // cleared.
    EXPECT_EQ(BizAssistance::loadAssistanceRecord(), record);

    BizAssistance::timeoutAssistanceRecord();
    core::UserDefaults reopened(defaults()->path());  // what is on disk
    for (const char* key : {BizAssistance::kRecordStoreKey, BizAssistance::kCancelledDateKey,
                            BizAssistance::kRecordCreatedDateKey}) {
        EXPECT_FALSE(defaults()->hasValueForKey(key)) << key;
        EXPECT_FALSE(reopened.hasValueForKey(key)) << key;
    }
    EXPECT_FALSE(BizAssistance::loadAssistanceRecord());
}

TEST_F(BizAssistanceTest, TheStoredOrderOutlivesARestartAndAnUnreadableOneIsNone) {
    auto record = std::make_shared<APAssistanceRecord>();
    record->setAssistanceID(31);
    record->setAssistanceStatus("Mottatt");
    BizAssistance::saveAssistanceRecord(record);
    // Without this the load could return the object in memory, and the archive would not be
    // tested. The loaded order is therefore a new object, compared by value.
    BizAssistance::forgetCurrentRecordInMemory();
    auto loaded = BizAssistance::loadAssistanceRecord();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(*loaded, *record);

    // Two ways of being unreadable: a sound archive that holds a string instead of an order, and
    // bytes that are no archive at all. Both must load as null.
    auto otherKind = core::KeyedArchiver::archivedData(core::Value("not an order"));
    for (const auto& data : {*otherKind, core::Data{'x', 'y'}}) {
        defaults()->setData(data, BizAssistance::kRecordStoreKey);
        EXPECT_FALSE(BizAssistance::loadAssistanceRecord());
    }
}

TEST_F(BizAssistanceTest, TheCancelledDateIsSetOnce) {
    const std::string cancelled = "<Oppdrag>9</Oppdrag><FormidlingStatus>Avbestilt</FormidlingStatus>";
    partner.answerFetch({cancelled});
    const double first = clock->now();
    assistance->startFetchingAssistanceRecordWithID(9, "+4791234567");
    settle();
    ASSERT_TRUE(delegate->fetched);
    // The second fetch brings the same cancelled status 600 seconds later. Had it written the date
    // again, the stored value would be `first` + 600.
    clock->setNow(first + 600);
    delegate->reports = 0;
    assistance->startFetchingAssistanceRecordWithID(9, "+4791234567");
    settle();
    ASSERT_EQ(delegate->reports, 1);
    EXPECT_EQ(defaults()->dateForKey(BizAssistance::kCancelledDateKey), core::Date(first));
}

TEST_F(BizAssistanceTest, AFetchReportsTheOrderWithTheLatestAccidentDate) {
    // Order 3 wins with 18:00 against 11:05:30 on the same day. It stands neither first nor last
    // and lacks the highest number, so picking by position or number would fail. The dates also
    // cover three forms, with milliseconds, without them and with the day only, and order 1 has
    // none.
    partner.answerFetch({"<Oppdrag>1</Oppdrag>",
                         "<Oppdrag>2</Oppdrag><Skadetidspunkt>2013-06-03T11:05:30.000</Skadetidspunkt>",
                         "<Oppdrag>3</Oppdrag><Skadetidspunkt>2013-06-03T18:00:00</Skadetidspunkt>",
                         "<Oppdrag>4</Oppdrag><Skadetidspunkt>2013-06-02</Skadetidspunkt>"});
    // An ID of 0 and an empty phone number mean "not given", and the request carries them as nil
    // elements rather than as values.
    assistance->startFetchingAssistanceRecordWithID(0, "");
    settle();
    ASSERT_TRUE(delegate->fetched);
    EXPECT_EQ(delegate->fetched->assistanceID(), 3);
    EXPECT_FALSE(assistance->isRunning());

    const auto body = partner.lastRequest().body;
    EXPECT_NE(body.find("<oppdrag xsi:nil=\"true\"/>"), std::string::npos);
    EXPECT_NE(body.find("<venteTlf xsi:nil=\"true\"/>"), std::string::npos);
}

TEST_F(BizAssistanceTest, AFetchWithoutRecordsFailsAndKeepsTheStoredOrder) {
    auto stored = std::make_shared<APAssistanceRecord>();
    stored->setAssistanceID(42);
    BizAssistance::saveAssistanceRecord(stored);
    // An empty result and a fault must end alike: one failure with the ID asked for, and the
    // stored order untouched. Each lambda has its own type, so both are wrapped in std::function
    // to share a list.
    for (auto answer : {std::function<void()>([&] { partner.answerFetch({}); }), std::function<void()>([&] { partner.answerFault(); })}) {
        answer();
        delegate->reports = 0;
        delegate->failedFetch.reset();
        assistance->startFetchingAssistanceRecordWithID(42, "+4791234567");
        settle();
        EXPECT_EQ(delegate->reports, 1);
        EXPECT_EQ(delegate->failedFetch, 42);
        EXPECT_EQ(BizAssistance::loadAssistanceRecord(), stored);
    }
}

TEST_F(BizAssistanceTest, StartingAFetchSilencesARunningRegistration) {
    partner.hang();
    assistance->startRegisteringAssistanceRecordForPerson(*owner(), "Moss", "STA");
    // Makes sure the registration has reached the partner and is left hanging, so the fetch really
    // interrupts a running request.
    core::RunLoop::main().runUntil([&] { return partner.hits() == 1; }, 10);
    partner.answerFetch({"<Oppdrag>5</Oppdrag><FormidlingStatus>Mottatt</FormidlingStatus>"});
    assistance->startFetchingAssistanceRecordWithID(5, "+4791234567");
    settle();
    // Exactly one report, the fetch's. A failure reported for the abandoned registration would
    // make it two.
    EXPECT_EQ(delegate->reports, 1);
    ASSERT_TRUE(delegate->fetched);
    EXPECT_EQ(delegate->fetched->assistanceID(), 5);
}

TEST_F(BizAssistanceTest, NothingIsReportedAfterStopEvenWhenTheReplyHasBeenSent) {
    partner.answerRegistration("<Oppdrag>1234</Oppdrag>");
    assistance->startRegisteringAssistanceRecordForPerson(*owner(), "Moss", "STA");
    // The hit shows that the request has arrived, so its reply may already be under way when the
    // stop comes.
    core::RunLoop::main().runUntil([&] { return partner.hits() == 1; }, 10);
    assistance->stopRequest();
    // A failure waiting on the run loop is dropped too.
    unsetenv("SOLVRA_SETTING_AssistanceServicePassword");
    auto other = BizAssistance::create();
    auto otherDelegate = std::make_shared<RecordingDelegate>();
    other->setDelegate(otherDelegate);
    // With the password gone this fails without any network traffic, which leaves the failure
    // waiting on the run loop for the stop to cancel.
    other->startFetchingAssistanceRecordWithID(3, "");
    other->stopRequest();
    // Something later runs to its end while both stay silent.
    auto last = BizAssistance::create();
    // Serves as a marker: its failure is queued after the stopped ones, so once it has come in,
    // theirs would have come too.
    auto lastDelegate = std::make_shared<RecordingDelegate>();
    last->setDelegate(lastDelegate);
    last->startFetchingAssistanceRecordWithID(4, "");
    core::RunLoop::main().runUntil([&] { return lastDelegate->reports > 0; }, 10);
    core::RunLoop::main().runUntilIdle();
    EXPECT_EQ(lastDelegate->reports, 1);
    EXPECT_EQ(delegate->reports, 0);
    EXPECT_EQ(otherDelegate->reports, 0);
}

TEST_F(BizAssistanceTest, RegistrationOutcomes) {
    struct Case {
        const char* what;
        std::function<void()> answer;
        bool registered;
    };
    // Only a record with an order number counts as registered. An empty record fails although the
    // partner answered with status 200, and so does a well-formed envelope without a result.
    const std::vector<Case> cases = {
        {"an order number", [&] { partner.answerRegistration("<Oppdrag>1234</Oppdrag><FormidlingStatus>Mottatt</FormidlingStatus>"); }, true},
        {"a fault", [&] { partner.answerFault(); }, false},
        {"an empty record", [&] { partner.answerRegistration(""); }, false},
        {"no result", [&] { partner.answerXML("<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><R/></soap:Body></soap:Envelope>"); }, false},
        {"an error page", [&] { partner.answer(testsupport::TestReply::text("<html>Bad gateway", 502)); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.answer();
        delegate->reports = 0;
        // Clears both outcomes, or the success of the first round would still be there in the
        // failing ones.
        delegate->registered.reset();
        delegate->failedRegistration.reset();
        registerAtPlace();
        EXPECT_EQ(delegate->reports, 1);
        EXPECT_EQ(delegate->registered != nullptr, c.registered);
        if (!c.registered) {
            ASSERT_TRUE(delegate->failedRegistration);
            EXPECT_EQ(delegate->failedRegistration->accidentPlace(), "E6 ved Moss");  // the record sent
        }
    }
    // A delegate that does not take failures has them logged.
    core::LogCapture log;
    partner.answerFault();
    auto silent = std::make_shared<RecordingDelegate>(false);
    assistance->setDelegate(silent);
    assistance->startRegisteringAssistanceRecordForPerson(*owner(), "Moss", "STA");
    // This delegate is never called, so the log line is the only sign that the request has ended.
    core::RunLoop::main().runUntil([&] { return log.contains("BizAssistance: Failed to register record: "); }, 10);
    EXPECT_TRUE(log.contains("BizAssistance: Failed to register record: (null)"));
    EXPECT_EQ(silent->reports, 0);
}

TEST_F(BizAssistanceTest, TheRegistrationIsBuiltFromTheOwnerAndTheMoment) {
    partner.answerRegistration("<Oppdrag>77</Oppdrag>");
    // Takes the overload with a coordinate, so the latitude and longitude are sent and the place
    // element is left out. The latitude is cut from 59.9123456 to 59.91234.
    assistance->startRegisteringAssistanceRecordForPerson(*owner(), geo::Coordinate{59.9123456, -3.70389}, "MOT");
    settle();
    const auto body = partner.lastRequest().body;
    EXPECT_EQ(element(body, "bruker"), AssistancePartner::kUserName);
    EXPECT_EQ(element(body, "Spraak"), "E");
    EXPECT_EQ(element(body, "OppdragKilde"), "DEZI");
    EXPECT_EQ(element(body, "ObjektNr"), "AB12345");
    EXPECT_EQ(element(body, "RekvirentNavn"), "Ola Nordmann");
    EXPECT_EQ(element(body, "VenteTlf"), "+4791234567");
    EXPECT_EQ(element(body, "VenteTlfSerieNr"), BizAssistance::localUuid());
    // Can be compared exactly because the manual clock stands still between building the request
    // and this check.
    EXPECT_EQ(element(body, "Skadetidspunkt"), APAssistanceRecord::dateText(core::Date(clock->now())));
    EXPECT_EQ(element(body, "SkadeAdresseLat"), "59.91234");
    EXPECT_EQ(element(body, "SkadeAdresseLon"), "-3.70389");
    EXPECT_EQ(element(body, "SkadeSted"), "(absent)");
    // A new order is sent with number 0, and the partner's reply supplies the real one, here 77.
    EXPECT_EQ(element(body, "Oppdrag"), "0");
    EXPECT_EQ(element(body, "Skadeaarsak"), "MOT");
    ASSERT_TRUE(delegate->registered);
    EXPECT_EQ(delegate->registered->assistanceID(), 77);
}

TEST_F(BizAssistanceTest, TheLanguageCodeFollowsTheInterfaceLanguage) {
    struct Case {
        const char* language;
        const char* code;
    };
    partner.answerRegistration("<Oppdrag>1</Oppdrag>");
    // Only the exact code "nb" gives "N". A regional form such as "nb-NO" gets "E", like other
    // languages.
    for (const auto& c : std::vector<Case>{{"en", "E"}, {"nb", "N"}, {"nb-NO", "E"}, {"sv", "E"}}) {
        SCOPED_TRACE(c.language);
        setLanguage(c.language);
        EXPECT_EQ(assistance->currentLanguageString(), c.code);
        delegate->reports = 0;
        registerAtPlace();
        EXPECT_EQ(element(partner.lastRequest().body, "Spraak"), c.code);
    }
}

TEST_F(BizAssistanceTest, CoordinatesAreCutToFiveDecimals) {
    struct Case {
        double degrees;
        const char* text;
    };
    // Digits past the fifth are cut towards zero, not rounded: 10.752259999 gives 10.75225 where
    // rounding would give 10.75226, and 59.99999999 does not become 60. Values with five decimals
    // or fewer must come through unchanged, without losing a unit to binary floating point. A tiny
    // negative value gives "0" without a sign.
    const std::vector<Case> cases = {
        {59.9123456, "59.91234"}, {-3.70389, "-3.70389"}, {-3.7038, "-3.7038"}, {10.752259999, "10.75225"},
        {59.99999999, "59.99999"}, {0, "0"}, {-0.000001, "0"}, {180, "180"}, {-89.1, "-89.1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.degrees);
        EXPECT_EQ(BizAssistance::decimalFromDegrees(c.degrees).toString(), c.text);
    }
}

TEST_F(BizAssistanceTest, ThePhoneKeepsItsIdentifierAcrossARestart) {
    const std::string first = BizAssistance::localUuid();
    // The text form of a UUID: 32 hexadecimal digits and 4 hyphens.
    EXPECT_EQ(first.size(), 36u);
    EXPECT_EQ(BizAssistance::localUuid(), first);
    // Reads the file afresh, as a restarted app would, so an identifier held only in memory would
    // fail here.
    core::UserDefaults reopened(defaults()->path());
    EXPECT_EQ(reopened.stringForKey(BizAssistance::kLocalUuidKey), first);

    partner.answerRegistration("<Oppdrag>1</Oppdrag>");
    registerAtPlace();
    EXPECT_EQ(element(partner.lastRequest().body, "VenteTlfSerieNr"), first);

    std::optional<std::string> vendor = "0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0";
    // Captures by reference, so changing `vendor` below changes the answer without setting the
    // source again.
    BizAssistance::setVendorIdentifierSource([&vendor] { return vendor; });
    EXPECT_EQ(BizAssistance::localUuid(), *vendor);
    vendor.reset();
    // A source that has no identifier gives an empty text; the stored one is not used in its
    // place.
    EXPECT_EQ(BizAssistance::localUuid(), "");
}

TEST_F(BizAssistanceTest, TheLogNeverSeesThePasswordOrThePerson) {
    core::LogCapture log;
    // The reply repeats the personal details, so logging a response would be caught just as
    // logging a request would.
    partner.answerRegistration(
        "<Oppdrag>88</Oppdrag><RekvirentNavn>Ola Nordmann</RekvirentNavn><VenteTlf>+4791234567</VenteTlf>"
        "<ObjektNr>AB12345</ObjektNr><FormidlingStatus>Mottatt</FormidlingStatus>");
    registerAtPlace();
    ASSERT_TRUE(delegate->registered);
    // The fetch fails on purpose, so that what is logged about an error is covered as well.
    partner.answerFault();
    delegate->reports = 0;
    assistance->startFetchingAssistanceRecordWithID(88, "+4791234567");
    settle();

    // Proves that requests were logged at all; with an empty log the checks below would pass
    // without meaning anything.
    EXPECT_TRUE(log.contains("Loading: "));
    // The phone number is searched without its country code, which finds it in either form.
    for (const std::string& secret : {std::string(AssistancePartner::kPassword), std::string("Nordmann"),
                                     std::string("91234567"), std::string("AB12345"), std::string("E6 ved Moss")}) {
        EXPECT_FALSE(log.contains(secret)) << secret;
    }
}

TEST_F(BizAssistanceTest, AMissingPasswordFailsWithoutSending) {
    // Need not be restored: the partner of the next test sets it again.
    unsetenv("SOLVRA_SETTING_AssistanceServicePassword");
    core::LogCapture log;
    registerAtPlace();
    EXPECT_EQ(delegate->reports, 1);
    EXPECT_TRUE(delegate->failedRegistration);
    // The failure must come before anything is sent, so the partner has seen no request.
    EXPECT_EQ(partner.hits(), 0);
    EXPECT_TRUE(log.contains("AssistanceServicePassword is missing"));
}

TEST_F(BizAssistanceTest, TheRegistrationNumberIsKeptAsTyped) {
    EXPECT_FALSE(BizAssistance::loadRegistrationNumber());
    // Saving an empty text is not the same as saving nothing: the first load gives no value, while
    // after the second round it gives an empty string.
    for (const char* typed : {"AB12345", ""}) {
        BizAssistance::saveRegistrationNumber(typed);
        EXPECT_EQ(BizAssistance::loadRegistrationNumber(), typed);
    }
}

}  // namespace
