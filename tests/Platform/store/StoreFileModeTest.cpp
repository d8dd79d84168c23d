#include <sys/stat.h>

#include <filesystem>

#include "StoreTestSupport.h"

namespace storetest {
namespace {

mode_t modeOf(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
}

// The store and its journals hold personal data: the owner's alone, whatever the umask, for a
// new store and for one an earlier version left readable to others.
TEST(StoreFileModeTest, TheStoreAndItsJournalsAreTheOwnersAlone) {
    const mode_t previous = ::umask(022);
    for (bool existing : {false, true}) {
        SCOPED_TRACE(existing);
        const std::string path = homePath(existing ? "Old.sqlite" : "New.sqlite");
        if (existing) {
            { auto made = openStore("Old.sqlite"); }
            for (const char* suffix : {"", "-wal", "-shm"})
                if (std::filesystem::exists(path + suffix)) ::chmod((path + suffix).c_str(), 0644);
        }
        auto coordinator = openStore(existing ? "Old.sqlite" : "New.sqlite");
        auto context = ManagedObjectContext::create(coordinator);
        insert(*context, "Person", {{"firstName", "Kari"}});
        ASSERT_TRUE(context->save());
        for (const char* suffix : {"", "-wal", "-shm"}) {
            ASSERT_TRUE(std::filesystem::exists(path + suffix)) << suffix;
            EXPECT_EQ(modeOf(path + suffix), 0600u) << suffix;
        }
    }
    ::umask(previous);
}

}  // namespace
}  // namespace storetest
