#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/FileManager.h"
#include "core/RunLoop.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// The app as a separate process, headless, in this test's home and under the usual umask.
class AppProcess {
public:
    explicit AppProcess(const std::string& logPath) {
        const mode_t previous = ::umask(022);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
        std::string program = SOLVRA_APP_BINARY;
        std::string headless = "--headless";
        char* argv[] = {program.data(), headless.data(), nullptr};
        started_ = posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv, environ) == 0;
        posix_spawn_file_actions_destroy(&actions);
        ::umask(previous);
    }
    ~AppProcess() {
        if (started_ && !status_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    bool started() const { return started_; }
    bool hasEnded() {
        int status = 0;
        if (!status_ && ::waitpid(pid_, &status, WNOHANG) == pid_) status_ = status;
        return status_.has_value();
    }
    void signal(int number) { ::kill(pid_, number); }
    // Waits for the end; the raw wait status.
    int wait() {
        if (!status_) {
            int status = 0;
            ::waitpid(pid_, &status, 0);
            status_ = status;
        }
        return *status_;
    }

private:
    pid_t pid_ = 0;
    bool started_ = false;
    std::optional<int> status_;
};

mode_t modeOf(const fs::path& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
}

// SIGTERM while the app runs ends it through its will-terminate path: the store is saved and
// closed (no write-ahead log left), the process exits with 0, and everything it left in its home
// is the owner's alone although the umask would let others read it.
TEST(TerminationTest, SIGTERMDuringARunLeavesASavedStoreAndPrivateFiles) {
    const std::string home = std::getenv("SOLVRA_HOME");
    const std::string store = core::FileManager::documentsDirectory() + "/VuzoRedDefault.sqlite";
    AppProcess app(home + "/app.log");
    ASSERT_TRUE(app.started());
    // The store is open (its journal is there) once the launch is through.
    ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return fs::exists(store + "-wal") || app.hasEnded(); }, 60));
    ASSERT_FALSE(app.hasEnded()) << "the app ended on its own";

    app.signal(SIGTERM);
    const int status = app.wait();
    ASSERT_TRUE(WIFEXITED(status)) << "ended by a signal";
    EXPECT_EQ(WEXITSTATUS(status), 0);

    EXPECT_TRUE(fs::exists(store));
    EXPECT_FALSE(fs::exists(store + "-wal"));
    EXPECT_FALSE(fs::exists(store + "-shm"));
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(store.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* check = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(check), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)), "ok");
    sqlite3_finalize(check);
    sqlite3_close(db);

    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(home)) {
        if (entry.path() == fs::path(home + "/app.log")) continue;
        const bool folder = entry.is_directory();
        files += folder ? 0 : 1;
        EXPECT_EQ(modeOf(entry.path()), folder ? 0700u : 0600u) << entry.path();
    }
    EXPECT_GE(files, 3) << "the store, the cookies and the analytics queue at least";
}

}  // namespace
