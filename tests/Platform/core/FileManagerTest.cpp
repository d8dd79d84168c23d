/*
 * Exercises the file layer on a real disk, inside the folder named by SOLVRA_HOME: where the
 * standard folders lie, whole-file reads and writes, attributes, folder creation, copy, move and
 * removal, and the permissions of what gets made. Failures are mostly checked through
 * testsupport::succeeded, which hands the error over so that its code can be compared. Environment
 * and UsualUmask change state shared by the whole process and put it back when they go out of
 * scope, so one test does not leak into the next.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/FileManager.h"
#include "support/ResultTesting.h"

using core::FileManager;

namespace {

// SOLVRA_HOME must be set when this is called, because a std::string cannot be built from a null
// pointer. Tests that change the variable therefore take a copy of the path first.
std::string home() { return std::getenv("SOLVRA_HOME"); }

// A failed read becomes a marker text, so a comparison reports a plain mismatch instead of using
// an empty result.
std::string text(const std::string& path) {
    auto bytes = FileManager::read(path);
    return bytes ? std::string(bytes->begin(), bytes->end()) : "<unreadable>";
}

// Sets or clears environment variables for its lifetime.
class Environment {
public:
    // A null value removes the variable. The old value is copied into a string before the change,
    // since the pointer from getenv may not survive setenv.
    void set(const char* name, const char* value) {
        const char* old = std::getenv(name);
        saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    // Undoing in reverse order matters when one name is set twice. XDG_DATA_HOME goes from its
    // original value to base/data and then to relative/path; the last entry restores base/data,
    // and the first then restores the original.
    ~Environment() {
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second) {
                setenv(it->first.c_str(), it->second->c_str(), 1);
            } else {
                unsetenv(it->first.c_str());
            }
        }
    }

private:
    // No value means the variable was unset before, which is kept apart from being set to an empty
    // string.
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

}  // namespace

TEST(FileManagerFolders, FollowTheHomeOrTheXdgDirectories) {
    EXPECT_EQ(FileManager::documentsDirectory(), home() + "/Documents");
    EXPECT_EQ(FileManager::preferencesDirectory(), home() + "/Library/Preferences");
    EXPECT_EQ(FileManager::cachesDirectory(), home() + "/Library/Caches");
    bool isDirectory = false;
    EXPECT_TRUE(FileManager::fileExists(FileManager::documentsDirectory(), &isDirectory));
    EXPECT_TRUE(isDirectory);

    // Taken before SOLVRA_HOME is cleared, as home() cannot be called after that.
    const std::string base = home();
    Environment environment;
    environment.set("SOLVRA_HOME", nullptr);
    environment.set("XDG_DATA_HOME", (base + "/data").c_str());
    environment.set("XDG_CONFIG_HOME", (base + "/config").c_str());
    environment.set("XDG_CACHE_HOME", (base + "/cache").c_str());
    // Without SOLVRA_HOME each folder follows its own XDG variable under a solvra folder.
    // Preferences keep the Library level there, but caches drop it.
    EXPECT_EQ(FileManager::documentsDirectory(), base + "/data/solvra/Documents");
    EXPECT_EQ(FileManager::preferencesDirectory(), base + "/config/solvra/Library/Preferences");
    EXPECT_EQ(FileManager::cachesDirectory(), base + "/cache/solvra/Caches");

    // Unset or relative XDG variables fall back to the folders under $HOME.
    environment.set("HOME", (base + "/user").c_str());
    // The three variables cover three ways of being unusable: relative, unset and empty. HOME
    // already points below the test's own folder, so the fallback does not touch the user's real
    // one.
    environment.set("XDG_DATA_HOME", "relative/path");
    environment.set("XDG_CONFIG_HOME", nullptr);
    environment.set("XDG_CACHE_HOME", "");
    EXPECT_EQ(FileManager::documentsDirectory(), base + "/user/.local/share/solvra/Documents");
    EXPECT_EQ(FileManager::preferencesDirectory(), base + "/user/.config/solvra/Library/Preferences");
    EXPECT_EQ(FileManager::cachesDirectory(), base + "/user/.cache/solvra/Caches");
}

TEST(FileManager, WritesAndReadsWholeFilesBothWays) {
    const std::string path = FileManager::documentsDirectory() + "/file.bin";
    // Zero bytes inside and at the end would be lost if the contents were handled as a C string.
    const core::Data bytes{0, 1, 2, 255, 0};
    for (bool atomically : {false, true}) {
        SCOPED_TRACE(atomically);
        ASSERT_TRUE(FileManager::write(path, bytes, atomically));
        EXPECT_EQ(FileManager::read(path).take(), bytes);
        // On the second pass the five bytes above replace these seven characters, so a tail left
        // over from the longer contents would show up there.
        ASSERT_TRUE(FileManager::write(path, std::string_view("shorter"), atomically));
        EXPECT_EQ(text(path), "shorter");
    }
    // An exact listing also proves that the atomic write leaves no temporary file beside the
    // target.
    EXPECT_EQ(FileManager::contentsOfDirectory(FileManager::documentsDirectory()).take(),
              (std::vector<std::string>{"file.bin"}));

    core::Error error;
    EXPECT_FALSE(testsupport::succeeded(FileManager::read(path + ".missing"), error));
    EXPECT_EQ(error.domain(), core::Error::kPOSIXDomain);
    EXPECT_EQ(error.code(), ENOENT);
    // Writing does not create absent parent folders, not even atomically.
    EXPECT_FALSE(
        testsupport::succeeded(FileManager::write(home() + "/no/such/folder/file", std::string_view("x"), true), error));
    EXPECT_FALSE(testsupport::succeeded(FileManager::read(FileManager::documentsDirectory()), error));
}

TEST(FileManager, AttributesAndAging) {
    const std::string path = FileManager::cachesDirectory() + "/entry";
    ASSERT_TRUE(FileManager::write(path, std::string_view("12345"), false));
    auto fresh = FileManager::attributes(path);
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->size, 5u);
    EXPECT_FALSE(fresh->isDirectory);
    // Equality is allowed, because a file just written may carry the same time for both.
    EXPECT_LE(fresh->creationDate, fresh->modificationDate);

    // The half second has an exact binary form, so the equality below checks that fractions of a
    // second survive the trip through the file's time stamp.
    const core::Date old(1'600'000'000.5);
    ASSERT_TRUE(FileManager::setModificationDate(path, old));
    auto aged = FileManager::attributes(path);
    ASSERT_TRUE(aged);
    EXPECT_EQ(aged->modificationDate, old);

    EXPECT_TRUE(FileManager::attributes(FileManager::cachesDirectory())->isDirectory);
    core::Error error;
    EXPECT_FALSE(testsupport::succeeded(FileManager::attributes(path + "-missing"), error));
    EXPECT_EQ(error.code(), ENOENT);
    EXPECT_FALSE(FileManager::setModificationDate(path + "-missing", old));
}

TEST(FileManager, CreatesFoldersWithAndWithoutIntermediates) {
    const std::string deep = home() + "/a/b/c";
    // Neither a nor a/b exists yet, so creating only the last level has to fail.
    EXPECT_FALSE(FileManager::createDirectory(deep, false));
    EXPECT_TRUE(FileManager::createDirectory(deep, true));
    EXPECT_TRUE(FileManager::createDirectory(deep, true));  // already there is fine
    core::Error error;
    // Without intermediates an existing folder is an error, unlike the call just above, which
    // accepts it.
    EXPECT_FALSE(testsupport::succeeded(FileManager::createDirectory(deep, false), error));
    EXPECT_EQ(error.code(), EEXIST);
    ASSERT_TRUE(FileManager::write(home() + "/a/file", std::string_view("x"), false));
    // Accepting what already exists covers folders only: a plain file at the path, or in place of
    // a parent, still fails.
    EXPECT_FALSE(FileManager::createDirectory(home() + "/a/file", true));
    EXPECT_FALSE(FileManager::createDirectory(home() + "/a/file/sub", true));
}

TEST(FileManager, CopiesMovesListsAndRemoves) {
    const std::string folder = home() + "/tree";
    ASSERT_TRUE(FileManager::createDirectory(folder + "/inner", true));
    ASSERT_TRUE(FileManager::write(folder + "/b.txt", std::string_view("b"), false));
    ASSERT_TRUE(FileManager::write(folder + "/inner/a.txt", std::string_view("a"), false));

    // The listing holds bare names from one level, so inner/a.txt is absent. The comparison also
    // fixes the order: b.txt comes first although inner was created before it.
    EXPECT_EQ(FileManager::contentsOfDirectory(folder).take(), (std::vector<std::string>{"b.txt", "inner"}));
    ASSERT_TRUE(FileManager::copy(folder, home() + "/copy"));
    EXPECT_EQ(text(home() + "/copy/inner/a.txt"), "a");

    core::Error error;
    // Neither copy nor move replaces an existing destination. A bare POSIX rename would silently
    // overwrite the file, so move has to refuse by itself.
    EXPECT_FALSE(testsupport::succeeded(FileManager::copy(folder + "/b.txt", home() + "/copy/b.txt"), error));
    EXPECT_EQ(error.code(), EEXIST);
    EXPECT_FALSE(testsupport::succeeded(FileManager::move(folder + "/b.txt", home() + "/copy/b.txt"), error));
    EXPECT_EQ(text(home() + "/copy/b.txt"), "b");

    // This also shows that the refused move left its source in place.
    ASSERT_TRUE(FileManager::move(folder + "/b.txt", home() + "/moved.txt"));
    EXPECT_FALSE(FileManager::fileExists(folder + "/b.txt"));
    EXPECT_EQ(text(home() + "/moved.txt"), "b");

    // The folder still holds inner/a.txt, so removal has to take the contents along.
    ASSERT_TRUE(FileManager::remove(folder));
    EXPECT_FALSE(FileManager::fileExists(folder));
    // Removing what is already gone is reported as ENOENT and not passed over as success.
    EXPECT_FALSE(testsupport::succeeded(FileManager::remove(folder), error));
    EXPECT_EQ(error.code(), ENOENT);
    EXPECT_FALSE(FileManager::copy(folder, home() + "/again"));
    EXPECT_FALSE(testsupport::succeeded(FileManager::contentsOfDirectory(folder), error));
    EXPECT_EQ(error.code(), ENOENT);
}

namespace {

// The umask of a usual desktop session while it lives.
class UsualUmask {
public:
    // With 022, a folder requested as 0777 becomes 0755 and a file requested as 0666 becomes 0644.
    // Code that relied on the umask for privacy would thus fail the checks. The mask belongs to
    // the process, so the old one is kept for the destructor.
    UsualUmask() : previous_(::umask(022)) {}
    ~UsualUmask() { ::umask(previous_); }

private:
    mode_t previous_;
};

// The mask keeps the permission bits together with the set-id and sticky bits. A path that cannot
// be examined gives 0, which matches none of the expected modes.
mode_t modeOf(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
}

}  // namespace

TEST(FileManager, WhatItMakesIsTheOwnersAloneWhateverTheUmask) {
    UsualUmask umask;
    const std::string base = home();
    Environment environment;
    // Nothing exists under this path yet, so the folders checked below are created by the calls
    // that ask for them.
    environment.set("SOLVRA_HOME", (base + "/fresh").c_str());
    // The list is built completely before the first check, so the three calls have run by then.
    // Library is included because it is only made on the way to the folders inside it.
    for (const std::string& folder : {FileManager::documentsDirectory(), FileManager::preferencesDirectory(),
                                      FileManager::cachesDirectory(), base + "/fresh/Library"})
        EXPECT_EQ(modeOf(folder), 0700u) << folder;

    const std::string documents = FileManager::documentsDirectory();
    ASSERT_TRUE(FileManager::createDirectory(documents + "/outbox/sms", true));
    ASSERT_TRUE(FileManager::createDirectory(documents + "/pictures", false));
    for (bool atomically : {false, true}) {
        const std::string path = documents + "/outbox/sms/" + (atomically ? "atomic.txt" : "direct.txt");
        ASSERT_TRUE(FileManager::write(path, std::string_view("Hei"), atomically));
        EXPECT_EQ(modeOf(path), 0600u) << path;
    }
    // The outbox folder was created merely as an intermediate of outbox/sms and must be as private
    // as the folder asked for by name.
    struct Case {
        std::string path;
        mode_t mode;
    };
    for (const Case& c : std::vector<Case>{{documents + "/outbox", 0700}, {documents + "/outbox/sms", 0700},
                                           {documents + "/pictures", 0700}})
        EXPECT_EQ(modeOf(c.path), c.mode) << c.path;

    // Copies of readable originals (a seed store, a folder of them) and files rewritten over an
    // old world-readable one end up private as well.
    const std::string seed = base + "/seed.sqlite";
    ASSERT_TRUE(FileManager::write(seed, std::string_view("seed"), false));
    ::chmod(seed.c_str(), 0644);
    // The source is 0644 at this point, so carrying its mode over would give 0644 where 0600 is
    // expected.
    ASSERT_TRUE(FileManager::copy(seed, documents + "/Store.sqlite"));
    EXPECT_EQ(modeOf(documents + "/Store.sqlite"), 0600u);
    ::chmod((documents + "/outbox").c_str(), 0755);
    ::chmod((documents + "/outbox/sms/direct.txt").c_str(), 0644);
    // Both the top folder (0755) and a file two levels down (0644) were opened up, so the copy has
    // to set modes at each depth.
    ASSERT_TRUE(FileManager::copy(documents + "/outbox", documents + "/outbox-copy"));
    EXPECT_EQ(modeOf(documents + "/outbox-copy"), 0700u);
    EXPECT_EQ(modeOf(documents + "/outbox-copy/sms/direct.txt"), 0600u);
    // The copy left the original at 0644, so this write starts from a readable file and must not
    // take over its mode.
    ASSERT_TRUE(FileManager::write(documents + "/outbox/sms/direct.txt", std::string_view("again"), true));
    EXPECT_EQ(modeOf(documents + "/outbox/sms/direct.txt"), 0600u);

    // A standard folder left open by an earlier version is closed when next asked for.
    ::chmod(documents.c_str(), 0755);
    // The argument is evaluated first: asking for the folder tightens it from 0755 to 0700, and
    // modeOf then reads the result.
    EXPECT_EQ(modeOf(FileManager::documentsDirectory()), 0700u);
}
