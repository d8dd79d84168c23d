/*
 * Exercises UserDefaults against a real property list on disk, mostly by writing through one
 * instance and reading through a second one built on the same path. Values reach the file either
 * through synchronize() or when an instance is destroyed, so the inner scopes decide what is on
 * disk at the moment of the reopen. The tests share one file name and expect the preferences
 * directory to hold no leftovers when they start. The failure cases use a lowered file size limit,
 * a stray temporary file and malformed XML, then check both the file text and the captured log.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "core/FileManager.h"
#include "core/Log.h"
#include "core/PropertyList.h"
#include "core/UserDefaults.h"

using core::UserDefaults;
using core::Value;

namespace {

std::string defaultsPath() { return core::FileManager::preferencesDirectory() + "/test.plist"; }

// A file that cannot be read gives an empty string, so the result alone does not tell a missing
// file from an empty one.
std::string fileText(const std::string& path) {
    auto bytes = core::FileManager::read(path);
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

// An object with no property-list form, used to provoke a refusal in setObject.
class Thing : public core::Object {
public:
    std::string className() const override { return "Thing"; }
};

// Limits the size of files this process may write while it lives, as a full disk would.
class FileSizeLimit {
public:
    // The limit covers the whole process, not just the defaults file, so keep an instance's scope
    // down to the one write that should fail.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &previous_);
        // The default action of SIGXFSZ ends the process; with the signal ignored, an oversized
        // write returns an error that the code under test can handle.
        previousHandler_ = signal(SIGXFSZ, SIG_IGN);
        // Starting from the old limits keeps the hard limit as it was, and so lets the destructor
        // raise the soft limit again without privileges.
        rlimit limit = previous_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        // The limit is lifted before the handler returns, so no write can meet the low limit with
        // the signal active.
        setrlimit(RLIMIT_FSIZE, &previous_);
        signal(SIGXFSZ, previousHandler_);
    }

private:
    rlimit previous_{};
    sighandler_t previousHandler_;
};

}  // namespace

TEST(UserDefaults, TypedValuesSurviveAReopen) {
    const core::Data bytes{1, 2, 3};
    {
        UserDefaults defaults(defaultsPath());
        defaults.setString("nb", "language");
        defaults.setBool(true, "optedOut");
        defaults.setInteger(-12, "count");
        defaults.setDouble(2.5, "ratio");
        defaults.setDate(core::Date(1'700'000'000), "updated");
        defaults.setData(bytes, "blob");
        defaults.setArray({Value("nb"), Value("en")}, "languages");
        defaults.setDictionary({{"k", Value(1)}}, "nested");
        EXPECT_TRUE(defaults.synchronize());
    }
    UserDefaults reopened(defaultsPath());
    EXPECT_EQ(reopened.stringForKey("language"), "nb");
    EXPECT_TRUE(reopened.boolForKey("optedOut"));
    EXPECT_EQ(reopened.integerForKey("count"), -12);
    // 2.5 has an exact binary form, so plain equality is enough here.
    EXPECT_EQ(reopened.doubleForKey("ratio"), 2.5);
    EXPECT_EQ(reopened.dateForKey("updated"), core::Date(1'700'000'000));
    EXPECT_EQ(reopened.dataForKey("blob"), bytes);
    EXPECT_EQ(reopened.stringArrayForKey("languages"), (std::vector<std::string>{"nb", "en"}));
    EXPECT_EQ(reopened.dictionaryForKey("nested"), (Value::Dictionary{{"k", Value(1)}}));
}

TEST(UserDefaults, AbsentKeysAndMismatchedKinds) {
    UserDefaults defaults(defaultsPath());
    defaults.setString("text", "s");
    // One element that is not a string makes stringArrayForKey give nothing at all, rather than
    // the strings it could find.
    defaults.setArray({Value("a"), Value(1)}, "mixed");
    defaults.setString("YES", "yesText");
    defaults.setString("42", "digits");

    // An absent key reads as false or 0, the same as a stored false or 0; hasValueForKey tells
    // them apart.
    EXPECT_FALSE(defaults.hasValueForKey("absent"));
    EXPECT_FALSE(defaults.boolForKey("absent"));
    EXPECT_EQ(defaults.integerForKey("absent"), 0);
    EXPECT_EQ(defaults.stringForKey("absent"), std::nullopt);
    EXPECT_EQ(defaults.dateForKey("text"), std::nullopt);
    EXPECT_EQ(defaults.dataForKey("text"), std::nullopt);
    EXPECT_EQ(defaults.arrayForKey("text"), std::nullopt);
    EXPECT_EQ(defaults.stringArrayForKey("mixed"), std::nullopt);
    EXPECT_TRUE(defaults.boolForKey("yesText"));
    EXPECT_FALSE(defaults.boolForKey("text"));
    EXPECT_EQ(defaults.integerForKey("digits"), 42);

    defaults.setInteger(7, "number");
    EXPECT_EQ(defaults.stringForKey("number"), "7");
    EXPECT_TRUE(defaults.hasValueForKey("number"));
}

TEST(UserDefaults, RemoveAndNullClearAKeyForGood) {
    {
        UserDefaults defaults(defaultsPath());
        defaults.setString("a", "first");
        defaults.setString("b", "second");
        // Both values are saved first, so the removals below must also take them out of an
        // existing file, not only out of memory.
        defaults.synchronize();
        defaults.removeObjectForKey("first");
        defaults.setObject(Value(), "second");
        EXPECT_FALSE(defaults.hasValueForKey("first"));
        EXPECT_FALSE(defaults.hasValueForKey("second"));
        defaults.synchronize();
    }
    EXPECT_TRUE(UserDefaults(defaultsPath()).dictionaryRepresentation().empty());
}

TEST(UserDefaults, ChangesAreWrittenWhenTheInstanceGoesAway) {
    { UserDefaults(defaultsPath()).setBool(true, "flag"); }
    // The temporary above is destroyed at the end of its statement, so its write is finished
    // before this instance reads the file.
    EXPECT_TRUE(UserDefaults(defaultsPath()).boolForKey("flag"));
}

TEST(UserDefaults, TheSameValueAgainLeavesNothingToWrite) {
    UserDefaults defaults(defaultsPath());
    defaults.setDate(core::Date(1000), "when");
    defaults.setInteger(1, "count");
    ASSERT_TRUE(defaults.synchronize());
    // With the file gone, any write would bring it back, which makes an unneeded one visible.
    std::filesystem::remove(defaultsPath());
    defaults.setDate(core::Date(1000), "when");
    defaults.setInteger(1, "count");
    EXPECT_TRUE(defaults.synchronize());
    EXPECT_FALSE(std::filesystem::exists(defaultsPath()));
    // A value of another kind is a change, even where it compares equal.
    defaults.setDouble(1.0, "count");
    EXPECT_TRUE(defaults.synchronize());
    // An absent key falls back to a default Value, whose kind is not Real, so the check fails
    // instead of reading an empty optional.
    EXPECT_EQ(UserDefaults(defaultsPath()).objectForKey("count").value_or(Value()).kind(), Value::Kind::Real);
}

TEST(UserDefaults, RefusesValuesWithoutAPropertyListForm) {
    core::LogCapture log;
    UserDefaults defaults(defaultsPath());
    EXPECT_FALSE(defaults.setObject(Value(std::make_shared<Thing>()), "object"));
    // The byte 0xff never occurs in valid UTF-8; placing it inside an array shows that the check
    // reaches nested values.
    EXPECT_FALSE(defaults.setObject(Value(Value::Array{Value("\xff")}), "badText"));
    EXPECT_FALSE(defaults.hasValueForKey("object"));
    EXPECT_FALSE(defaults.hasValueForKey("badText"));
    EXPECT_TRUE(log.contains("refused"));
    EXPECT_TRUE(defaults.synchronize());
}

TEST(UserDefaults, ALeftoverTemporaryFileDoesNotReplaceTheOldOne) {
    {
        UserDefaults defaults(defaultsPath());
        defaults.setString("old", "key");
        defaults.synchronize();
    }
    // A write that stopped before its rename leaves a half-written temporary file behind.
    (void)core::FileManager::write(defaultsPath() + ".tmp-ABC123", std::string_view("<?xml version=\"1.0\"?><pli"), false);
    UserDefaults reopened(defaultsPath());
    EXPECT_EQ(reopened.stringForKey("key"), "old");
}

TEST(UserDefaults, AFailedWriteLeavesTheOldFile) {
    {
        UserDefaults defaults(defaultsPath());
        defaults.setString("old", "key");
        ASSERT_TRUE(defaults.synchronize());
    }
    const std::string before = fileText(defaultsPath());
    {
        core::LogCapture log;
        UserDefaults defaults(defaultsPath());
        // The 65,536 characters cannot fit under the limit set below, which is the size of the
        // small old file plus 100 bytes.
        defaults.setString(std::string(64 * 1024, 'x'), "key");
        {
            // The inner scope restores the limit before the destructor of defaults writes.
            FileSizeLimit limit(before.size() + 100);
            EXPECT_FALSE(defaults.synchronize());
        }
        EXPECT_TRUE(log.contains("cannot write"));
        EXPECT_EQ(fileText(defaultsPath()), before);
        auto names = core::FileManager::contentsOfDirectory(core::FileManager::preferencesDirectory());
        EXPECT_EQ(names, (std::vector<std::string>{"test.plist"}));  // no temporary file left
        defaults.setString("new", "key");  // the destructor now writes a small file
    }
    EXPECT_EQ(UserDefaults(defaultsPath()).stringForKey("key"), "new");
}

TEST(UserDefaults, AnUnreadableFileIsSetAsideNotOverwritten) {
    (void)core::FileManager::write(defaultsPath(), std::string_view("<plist><dict><key>a</key></plist>"), false);
    core::LogCapture log;
    {
        UserDefaults defaults(defaultsPath());
        EXPECT_TRUE(defaults.dictionaryRepresentation().empty());
        // Nothing synchronizes here: the destructor writes the new file at the original path,
        // while the malformed text stays under the ".unreadable" name.
        defaults.setBool(true, "fresh");
    }
    EXPECT_TRUE(log.contains("cannot read"));
    EXPECT_EQ(fileText(defaultsPath() + ".unreadable"), "<plist><dict><key>a</key></plist>");
    EXPECT_TRUE(UserDefaults(defaultsPath()).boolForKey("fresh"));
}

TEST(UserDefaults, StandardLivesInThePreferencesFolderOfTheCurrentHome) {
    auto standard = UserDefaults::standard();
    // As long as the home stays the same, repeated calls give the same instance.
    EXPECT_EQ(standard, UserDefaults::standard());
    EXPECT_EQ(std::filesystem::path(standard->path()).parent_path(), core::FileManager::preferencesDirectory());
    standard->setBool(true, "seen");
    EXPECT_TRUE(standard->synchronize());
    EXPECT_TRUE(core::FileManager::fileExists(standard->path()));

    // Another home gets another file.
    const std::string previous = std::getenv("SOLVRA_HOME");
    const std::string other = previous + "/other-home";
    setenv("SOLVRA_HOME", other.c_str(), 1);
    auto moved = UserDefaults::standard();
    // The home is restored before the checks, so a failing one cannot leave it changed; moved
    // still keeps the path it was created with.
    setenv("SOLVRA_HOME", previous.c_str(), 1);
    EXPECT_NE(moved->path(), standard->path());
    EXPECT_FALSE(moved->boolForKey("seen"));
}
