/*
 * Checks which text RMLocalizationSystem answers for a key as the language, the fallback language
 * and the caller's default change, and when it logs a miss. A lookup tries the chosen language,
 * then the fallback, then answers the key itself; a caller's default cuts that chain short. The
 * fixture points the resource folder at test strings, makes a new shared instance for each test
 * and records assertions instead of aborting, because allocating a second instance asserts.
 */
#include "LocalizationSystem/RMLocalizationSystem.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "LocalizationSystem/LocalizationSystem.h"
#include "core/Assert.h"
#include "core/Log.h"
#include "core/UserDefaults.h"
#include "support/TemporaryHome.h"

namespace {

// Matched in full against the log, so a change to the logged wording breaks the fallback cases
// even when the texts are right.
constexpr const char* kFailLine = "-[RMLocalizationSystem localizedStringForKey:value:] [Line 69] NSLocalize Fail: ";

// Points the main bundle at the fixture bundle and gives each test a fresh instance.
class RMLocalizationSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* previous = std::getenv("SOLVRA_RESOURCES")) previous_ = previous;
        setenv("SOLVRA_RESOURCES", testsupport::fixturePath("localization/bundle").c_str(), 1);
        core::Assertions::setMode(core::AssertMode::RecordAndContinue);
        // Asking for the shared instance first makes sure one exists, so the allocation that
        // follows asserts as a second one. That recorded assertion is cleared afterwards so that a
        // test starts with none.
        core::LogCapture quiet;
        (void)RMLocalizationSystem::sharedLocalSystem();
        system_ = RMLocalizationSystem::alloc();  // a fresh one, replacing whatever earlier tests left
        core::Assertions::clearRecorded();
    }
    // Abort mode comes back so that a failing assertion in a later suite stops the program again.
    void TearDown() override {
        core::Assertions::setMode(core::AssertMode::Abort);
        core::Assertions::clearRecorded();
        setenv("SOLVRA_RESOURCES", previous_.c_str(), 1);
    }

    std::shared_ptr<RMLocalizationSystem> system_;
    std::string previous_;
};

TEST_F(RMLocalizationSystemTest, FallbackTable) {
    system_->setLanguage("nb");
    struct Case {
        const char* key;
        const char* value;
        const char* expected;
        bool logsFail;
    };
    const Case cases[] = {
        {"Greeting", "", "Hei", false},                   // the language's own text
        {"OnlyEnglish", "", "Only in English", true},     // missing in nb
        {"NotTranslated", "", "Not translated", true},    // "N/A" in nb
        {"Nowhere", "", "Nowhere", true},                 // missing everywhere: the key
        {"OnlyEnglish", "Reload", "Reload", false},       // a default suppresses the fallback
        {"Nowhere", "Reload", "Reload", false},
    };
    for (const auto& c : cases) {
        // A capture per case starts the count at zero, so a miss from an earlier case cannot be
        // counted again.
        core::LogCapture log;
        EXPECT_EQ(system_->localizedStringForKey(c.key, c.value), c.expected) << c.key << " / " << c.value;
        EXPECT_EQ(log.count(kFailLine), c.logsFail ? 1u : 0u) << c.key;
        if (c.logsFail) {
            EXPECT_TRUE(log.contains(std::string(kFailLine) + c.key)) << c.key;
        }
    }
}

TEST_F(RMLocalizationSystemTest, LanguageWithoutFolderUsesMainBundleAndEnglishFallback) {
    core::LogCapture log;
    system_->setLanguage("sv");
    EXPECT_TRUE(log.contains("preferredLang: sv"));
    // The code is kept as chosen although no folder matches it; only the texts come from
    // elsewhere.
    EXPECT_EQ(system_->getCurrentLanguage(), "sv");
    EXPECT_EQ(system_->localizedStringForKey("Greeting"), "Hello");
}

TEST_F(RMLocalizationSystemTest, CurrentLanguageIsNulloptBeforeTheFirstChoice) {
    EXPECT_FALSE(system_->getCurrentLanguage().has_value());
    system_->setLanguage("nb");
    system_->setLanguage("xx");
    EXPECT_EQ(system_->getCurrentLanguage(), "xx");
}

TEST_F(RMLocalizationSystemTest, SetLanguagePutsTheFallbackBackToEnglish) {
    system_->setLanguage("nb");
    system_->setFallbackLanguage("de");
    // nb lacks this key, so the answer shows which fallback is in force: German here, English
    // after the next setLanguage().
    EXPECT_EQ(system_->localizedStringForKey("OnlyEnglish"), "Nur auf Deutsch");
    system_->setFallbackLanguage("xx");  // no folder: the bundle stays, the code changes
    EXPECT_EQ(system_->fallbackLanguage(), "xx");
    EXPECT_EQ(system_->localizedStringForKey("OnlyEnglish"), "Nur auf Deutsch");
    // Choosing the language already in use still resets the fallback.
    system_->setLanguage("nb");
    EXPECT_EQ(system_->fallbackLanguage(), "en");
    EXPECT_EQ(system_->localizedStringForKey("OnlyEnglish"), "Only in English");
}

TEST_F(RMLocalizationSystemTest, ResetLocalizationReturnsToTheMainBundle) {
    system_->setLanguage("nb");
    system_->resetLocalization();
    // nb would answer "Hei", so "Hello" shows that the main bundle is back.
    EXPECT_EQ(system_->localizedStringForKey("Greeting"), "Hello");
}

TEST_F(RMLocalizationSystemTest, SharedInstanceIsOneAndASecondAllocationAsserts) {
    EXPECT_EQ(RMLocalizationSystem::sharedLocalSystem(), system_);
    EXPECT_EQ(RMLocalizationSystem::sharedLocalSystem(), RMLocalizationSystem::sharedLocalSystem());
    EXPECT_TRUE(core::Assertions::recorded().empty());
    // The assertion is only recorded, so the call returns and the new instance takes over as the
    // shared one.
    auto second = RMLocalizationSystem::alloc();
    ASSERT_EQ(core::Assertions::recorded().size(), 1u);
    EXPECT_EQ(core::Assertions::recorded()[0].message, "Attempted to allocate a second instance of a singleton.");
    EXPECT_EQ(RMLocalizationSystem::sharedLocalSystem(), second);
}

TEST_F(RMLocalizationSystemTest, GetLanguageReadsTheFirstPreferredLanguage) {
    EXPECT_FALSE(system_->getLanguage().has_value());
    core::UserDefaults::standard()->setArray({core::Value("nb"), core::Value("en")}, "AppleLanguages");
    EXPECT_EQ(system_->getLanguage(), "nb");
}

TEST_F(RMLocalizationSystemTest, OlderTwinFallsBackSilently) {
    auto twin = LocalizationSystem::sharedLocalSystem();
    // The twin's choice of nb must not reach system_, which is checked at the end to have no
    // language and to answer from the main bundle.
    twin->setLanguage("nb");
    core::LogCapture log;
    EXPECT_EQ(twin->localizedStringForKey("NotTranslated"), "Not translated");
    EXPECT_EQ(twin->localizedStringForKey("Greeting"), "Hei");
    EXPECT_EQ(log.count("NSLocalize Fail"), 0u);
    // Its state is its own.
    EXPECT_FALSE(system_->getCurrentLanguage().has_value());
    EXPECT_EQ(system_->localizedStringForKey("Greeting"), "Hello");
}

}  // namespace
