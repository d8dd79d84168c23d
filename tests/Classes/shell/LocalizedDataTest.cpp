/*
 * Checks how the market's languages and currencies are read from a plist, and how the user's
 * language is found from the defaults and from the environment. Objects built from the same path
 * share one parsed dictionary until the file's bytes change, which the tests provoke by rewriting
 * a file in a temporary home. The language tests alter process-wide defaults and variables.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "core/FileManager.h"
#include "core/UserDefaults.h"
#include "shell/BizLanguage.h"
#include "shell/BizLocalizedData.h"
#include "support/TemporaryHome.h"

namespace {

using Strings = std::vector<std::string>;

TEST(LocalizedDataTest, ReadsTheSectionsOfTheMarket) {
    BizLocalizedData data(testsupport::fixturePath("shell/LocalizedData.plist"));
    EXPECT_EQ(data.allowedLanguageCodes(), (Strings{"nb", "en"}));
    EXPECT_EQ(data.allowedLanguageStrings(), (Strings{"Norsk", "English"}));
    // The bundled file says NOK here, so this answer shows that the given path was read.
    EXPECT_EQ(data.getLocalCurrencyCode(), "NO");
    EXPECT_EQ(data.getPriorityCurrencies(), (Strings{"EU", "US"}));
    ASSERT_NE(data.getDataForAppletWithName("Map"), nullptr);
    EXPECT_EQ(data.getDataForAppletWithName("Campaigns"), nullptr);
}

TEST(LocalizedDataTest, AMissingOrBrokenFileAnswersNothing) {
    std::string broken = testsupport::TemporaryHome().path() + "/broken.plist";
    (void)core::FileManager::write(broken, std::string_view("<plist><dict><key>Languages"), true);
    // Both paths must look the same to a caller: empty containers, and no currency value at all
    // rather than an empty string.
    for (const std::string& path : {std::string("/nonexistent/LocalizedData.plist"), broken}) {
        BizLocalizedData data(path);
        EXPECT_TRUE(data.localizedDataDict().empty()) << path;
        EXPECT_TRUE(data.allowedLanguageCodes().empty());
        EXPECT_FALSE(data.getLocalCurrencyCode());
        EXPECT_TRUE(data.getPriorityCurrencies().empty());
    }
}

TEST(LocalizedDataTest, AFileIsParsedOnceAndReadAgainWhenItsBytesChange) {
    testsupport::TemporaryHome home;
    const std::string path = home.path() + "/LocalizedData.plist";
    // The codes passed in have three letters each, so the file keeps its length and a check by
    // size alone would miss the change.
    auto writeLocal = [&](const char* code) {
        const std::string text = std::string("<plist><dict><key>Currency</key><dict><key>LocalCurrency</key><string>") +
                                 code + "</string></dict></dict></plist>";
        ASSERT_TRUE(core::FileManager::write(path, std::string_view(text), true));
    };
    writeLocal("NOK");
    BizLocalizedData first(path);
    BizLocalizedData again(path);
    // Comparing addresses proves that the parsed dictionary itself is shared, not just that the
    // contents are equal.
    EXPECT_EQ(&first.localizedDataDict(), &again.localizedDataDict());
    // Same length, other bytes, written at once: the new contents, the earlier object unchanged.
    writeLocal("SEK");
    EXPECT_EQ(BizLocalizedData(path).getLocalCurrencyCode(), "SEK");
    EXPECT_EQ(first.getLocalCurrencyCode(), "NOK");
    (void)core::FileManager::write(path, std::string_view("<plist><dict><key>Currency"), true);
    // A file that no longer parses gives nothing; the SEK read before it must not linger.
    EXPECT_TRUE(BizLocalizedData(path).localizedDataDict().empty());
    std::remove(path.c_str());
    EXPECT_TRUE(BizLocalizedData(path).localizedDataDict().empty());
}

TEST(LocalizedDataTest, TheBundledFileIsNorway) {
    auto data = BizLocalizedData::sharedInstance();
    // Currency codes, as the rate list's records carry them.
    EXPECT_EQ(data->getLocalCurrencyCode(), "NOK");
    EXPECT_EQ(data->allowedLanguageCodes(), (Strings{"nb", "en"}));
    EXPECT_EQ(data->allowedLanguageCodes().size(), data->allowedLanguageStrings().size());
}

TEST(BizLanguageTest, ComparesTheFirstDeviceLanguageExactly) {
    auto defaults = core::UserDefaults::standard();
    // Only the first entry counts, and it is compared whole: nb does not match nb-NO.
    defaults->setArray({core::Value("nb-NO"), core::Value("en")}, "AppleLanguages");
    EXPECT_EQ(BizLanguage::currentLanguage(), "nb-NO");
    EXPECT_FALSE(BizLanguage::isCurrentLanguage("nb"));
    EXPECT_TRUE(BizLanguage::isCurrentLanguage("nb-NO"));
    // An empty list means no current language, and a comparison with it is simply false.
    defaults->setArray({}, "AppleLanguages");
    EXPECT_FALSE(BizLanguage::currentLanguage());
    EXPECT_FALSE(BizLanguage::isCurrentLanguage("nb"));
}

TEST(BizLanguageTest, LocaleLanguageComesFromTheEnvironment) {
    struct Case {
        const char* lcAll;
        const char* lang;
        std::optional<std::string> expected;
    };
    const char* savedAll = std::getenv("LC_ALL");
    const char* savedMessages = std::getenv("LC_MESSAGES");
    const char* savedLang = std::getenv("LANG");
    // The values are copied because later setenv calls may invalidate the pointers from getenv.
    // Afterwards those pointers only tell whether a variable was set.
    std::string all = savedAll ? savedAll : "", messages = savedMessages ? savedMessages : "",
                lang = savedLang ? savedLang : "";
    // This variable ranks between LC_ALL and LANG, so a value from the surrounding environment
    // could override the cases.
    unsetenv("LC_MESSAGES");
    // An empty LC_ALL gives way to LANG, while sv_SE wins over nb_NO. The code ends at the first
    // underscore, dot or at sign, so de@euro gives de, and the plain C locale names no language.
    for (const Case& c : {Case{"", "nb_NO.UTF-8", "nb"}, Case{"sv_SE", "nb_NO", "sv"}, Case{"", "C.UTF-8", std::nullopt},
                          Case{"", "", std::nullopt}, Case{"", "de@euro", "de"}}) {
        setenv("LC_ALL", c.lcAll, 1);
        setenv("LANG", c.lang, 1);
        EXPECT_EQ(BizLanguage::currentLocaleLanguageCode(), c.expected) << c.lcAll << " / " << c.lang;
    }
    // Separates a variable that was unset from one that was empty, since the saved copy is empty
    // in both cases.
    auto restore = [](const char* name, bool had, const std::string& value) {
        if (had) setenv(name, value.c_str(), 1); else unsetenv(name);
    };
    restore("LC_ALL", savedAll, all);
    restore("LC_MESSAGES", savedMessages, messages);
    restore("LANG", savedLang, lang);
}

}  // namespace
