/*
 * Checks bundle lookup against a fixture folder on disk: choice of the main bundle, the info
 * dictionary, resource paths and string tables. The tests open the fixture by environment variable
 * or by path and compare the paths and strings that come back. Language folders open as bundles of
 * their own, which is how the string tests choose a language. SOLVRA_RESOURCES belongs to the
 * whole process, so it is changed only through a guard that puts it back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>

#include "core/Bundle.h"
#include "core/Log.h"
#include "support/TemporaryHome.h"

using core::Bundle;

namespace {

const std::string kFixture = testsupport::fixturePath("core/bundle");

// Points the main bundle at a folder while it lives.
class ResourcesAt {
public:
    explicit ResourcesAt(const std::string& path) {
        // Copied into a string at once, since the setenv below may invalidate the pointer that
        // getenv returned.
        if (const char* old = std::getenv("SOLVRA_RESOURCES")) previous_ = old;
        setenv("SOLVRA_RESOURCES", path.c_str(), 1);
    }
    ~ResourcesAt() {
        // Unset and set to empty are different states, so a variable that was absent is removed
        // rather than set to an empty string.
        if (previous_) {
            setenv("SOLVRA_RESOURCES", previous_->c_str(), 1);
        } else {
            unsetenv("SOLVRA_RESOURCES");
        }
    }

private:
    std::optional<std::string> previous_;
};

}  // namespace

TEST(Bundle, MainFollowsTheResourcesVariable) {
    ResourcesAt resources(kFixture);
    auto main = Bundle::main();
    EXPECT_EQ(main->bundlePath(), kFixture);
    EXPECT_EQ(main, Bundle::main());
    EXPECT_EQ(main->bundleIdentifier(), "org.example.fixture");
    EXPECT_EQ(main->objectForInfoDictionaryKey("CFBundleVersion"), core::Value("4.2.1"));
    EXPECT_EQ(main->objectForInfoDictionaryKey("CFBuildNumber")->asInt64(), 317);
    EXPECT_EQ(main->objectForInfoDictionaryKey("Missing"), std::nullopt);
    {
        // main() follows a change made after its first call. The language folder yields an empty
        // info dictionary, and at the end of the block the inner guard puts the fixture path back.
        ResourcesAt other(kFixture + "/en.lproj");
        EXPECT_EQ(Bundle::main()->bundlePath(), kFixture + "/en.lproj");
        EXPECT_TRUE(Bundle::main()->infoDictionary().empty());
    }
}

TEST(Bundle, FindsResourcesByNameAndType) {
    auto bundle = Bundle::atPath(kFixture);
    ASSERT_TRUE(bundle);
    struct Case {
        std::string name, type, directory;
        std::optional<std::string> found;
    };
    // The type may come with or without its dot, or inside the name. Folders count as resources
    // too. The search does not go into subfolders unasked: icon.png is found only when Images is
    // given.
    const std::vector<Case> cases = {
        {"settings", "json", "", kFixture + "/settings.json"},
        {"settings", ".json", "", kFixture + "/settings.json"},
        {"settings.json", "", "", kFixture + "/settings.json"},
        {"README", "", "", kFixture + "/README"},
        {"icon", "png", "Images", kFixture + "/Images/icon.png"},
        {"Store", "model", "", kFixture + "/Store.model"},
        {"nb", "lproj", "", kFixture + "/nb.lproj"},
        // Found in the development region's folder when the root has none.
        {"terms", "html", "", kFixture + "/en.lproj/terms.html"},
        {"icon", "png", "", std::nullopt},
        {"settings", "plist", "", std::nullopt},
        {"", "json", "", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(bundle->pathForResource(c.name, c.type, c.directory), c.found) << c.name << "." << c.type;
    }
    // A bundle must be an existing folder; a plain file gives null just as a missing path does.
    EXPECT_EQ(Bundle::atPath(kFixture + "/settings.json"), nullptr);
    EXPECT_EQ(Bundle::atPath(kFixture + "/missing"), nullptr);
}

TEST(Bundle, ListsTheResourcesOfATypeWherePathForResourceLooks) {
    auto bundle = Bundle::atPath(kFixture);
    ASSERT_TRUE(bundle);
    // The checks fix which paths are listed, not their order, so the list is sorted first.
    auto sorted = [](std::vector<std::string> paths) {
        std::sort(paths.begin(), paths.end());
        return paths;
    };
    EXPECT_EQ(sorted(bundle->pathsForResourcesOfType("strings")),
              (std::vector<std::string>{kFixture + "/en.lproj/Errors.strings", kFixture + "/en.lproj/Localizable.strings"}));
    EXPECT_EQ(bundle->pathsForResourcesOfType(".json"), std::vector<std::string>{kFixture + "/settings.json"});
    EXPECT_EQ(bundle->pathsForResourcesOfType("png", "Images"), std::vector<std::string>{kFixture + "/Images/icon.png"});
    EXPECT_TRUE(bundle->pathsForResourcesOfType("png").empty());
    EXPECT_TRUE(bundle->pathsForResourcesOfType("json", "Missing").empty());
}

TEST(Bundle, LocalizedStringsFromLanguageSubBundles) {
    auto english = Bundle::atPath(*Bundle::atPath(kFixture)->pathForResource("en", "lproj"));
    auto norwegian = Bundle::atPath(kFixture + "/nb.lproj");
    ASSERT_TRUE(english && norwegian);

    EXPECT_EQ(english->localizedStringForKey("Hello", "", ""), "Hello");
    EXPECT_EQ(norwegian->localizedStringForKey("Hello", "", ""), "Hei på deg");  // a UTF-16 file
    EXPECT_EQ(norwegian->localizedStringForKey("Euro"), "€");
    EXPECT_EQ(english->localizedStringForKey("Offline", "", "Errors"), "No network");
    // Being present decides, not being non-empty: a key whose value is empty returns that empty
    // string and ignores the fallback.
    EXPECT_EQ(english->localizedStringForKey("Empty", "fallback"), "");

    // A missing key: the given value when it is non-empty, else the key.
    EXPECT_EQ(norwegian->localizedStringForKey("Quote", "Default"), "Default");
    EXPECT_EQ(norwegian->localizedStringForKey("Quote", ""), "Quote");
    EXPECT_EQ(english->localizedStringForKey("Hello", "", "NoSuchTable"), "Hello");
    // The key exists in Errors as No network, yet a missing table falls back to the key and not to
    // another table.
    EXPECT_EQ(english->localizedStringForKey("Offline", "", "NoSuchTable"), "Offline");

    // A malformed table counts as no table, with a log line.
    core::LogCapture log;
    EXPECT_EQ(norwegian->localizedStringForKey("Fine", "", "Broken"), "Fine");
    EXPECT_TRUE(log.contains("Broken.strings"));
}
