#include <gtest/gtest.h>

#include <pthread.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "core/RunLoop.h"
#include "core/Thread.h"

namespace {

core::RunLoop& mainLoop() { return core::RunLoop::main(); }

// Records, when destroyed, whether its thread already counted as finished.
struct Witness {
    Witness(std::shared_ptr<std::atomic<int>> destroyed, std::shared_ptr<core::Thread> thread,
            std::shared_ptr<std::atomic<bool>> threadWasFinished)
        : destroyed(std::move(destroyed)), thread(std::move(thread)), threadWasFinished(std::move(threadWasFinished)) {}
    Witness(const Witness&) = delete;
    Witness& operator=(const Witness&) = delete;
    std::shared_ptr<std::atomic<int>> destroyed;
    std::shared_ptr<core::Thread> thread;
    std::shared_ptr<std::atomic<bool>> threadWasFinished;
    ~Witness() {
        *threadWasFinished = thread->isFinished();
        ++*destroyed;
    }
};

std::string osNameOfCurrentThread() {
    char buffer[16] = {};
    pthread_getname_np(pthread_self(), buffer, sizeof buffer);
    return buffer;
}

}  // namespace

TEST(Thread, NameIsVisibleToTheOsAndCutToFifteenBytes) {
    struct Case {
        std::string name;
        std::string osName;
    };
    const Case cases[] = {
        {"ParseController", "ParseController"},
        {"ParseControllerThread", "ParseController"},
        {"worker-ÅÆØåæø", "worker-ÅÆØå"},  // 15th byte is inside "æ": cut before it
        {"", ""},
    };
    for (const auto& c : cases) {
        std::string seen = "unset";
        std::atomic<bool> done{false};
        auto thread = core::Thread::detach(c.name, [&] {
            std::string name = osNameOfCurrentThread();
            core::dispatchMain([&, name] {
                seen = name;
                done = true;
            });
        });
        ASSERT_TRUE(mainLoop().runUntil([&] { return done.load(); }, 10)) << c.name;
        EXPECT_EQ(thread->name(), c.name);
        EXPECT_EQ(seen, c.osName) << c.name;
    }
}

TEST(Thread, StateAndCancelFlagAreSeenAcrossThreads) {
    std::atomic<bool> release{false};
    std::atomic<bool> sawCancel{false};
    std::shared_ptr<core::Thread> self;
    auto thread = core::Thread::detach("canceller", [&] {
        self = core::Thread::current();
        while (!release) std::this_thread::yield();
        sawCancel = core::Thread::current()->isCancelled();
    });
    EXPECT_TRUE(thread->isExecuting());
    EXPECT_FALSE(thread->isFinished());
    EXPECT_FALSE(thread->isCancelled());
    thread->cancel();
    release = true;
    ASSERT_TRUE(mainLoop().runUntil([&] { return thread->isFinished(); }, 10));
    EXPECT_FALSE(thread->isExecuting());
    EXPECT_TRUE(sawCancel);
    EXPECT_EQ(self, thread);
}

TEST(Thread, DictionaryObjectsDieWithTheirThreadBeforeItIsFinished) {
    auto destroyed = std::make_shared<std::atomic<int>>(0);
    auto wasFinished = std::make_shared<std::atomic<bool>>(true);
    auto thread = core::Thread::detach("dictionary", [destroyed, wasFinished] {
        auto self = core::Thread::current();
        self->threadDictionary()["context"] = std::make_shared<Witness>(destroyed, self, wasFinished);
    });
    ASSERT_TRUE(mainLoop().runUntil([&] { return thread->isFinished(); }, 10));
    EXPECT_EQ(*destroyed, 1);
    EXPECT_FALSE(*wasFinished);
    EXPECT_TRUE(thread->threadDictionary().empty());
}

TEST(Thread, CurrentAlsoServesThreadsNotStartedThroughThread) {
    auto destroyed = std::make_shared<std::atomic<int>>(0);
    auto wasFinished = std::make_shared<std::atomic<bool>>(true);
    std::shared_ptr<core::Thread> adopted;
    bool sameObjectTwice = false;
    bool isMain = true;
    std::thread plain([&] {
        pthread_setname_np(pthread_self(), "plain-thread");
        adopted = core::Thread::current();
        sameObjectTwice = core::Thread::current() == adopted;
        isMain = core::Thread::isMainThread();
        adopted->threadDictionary()["object"] = std::make_shared<Witness>(destroyed, adopted, wasFinished);
    });
    plain.join();
    ASSERT_TRUE(adopted);
    EXPECT_EQ(adopted->name(), "plain-thread");
    EXPECT_TRUE(sameObjectTwice);
    EXPECT_FALSE(isMain);
    EXPECT_EQ(*destroyed, 1);
    EXPECT_FALSE(*wasFinished);
    EXPECT_TRUE(adopted->isFinished());
}

TEST(Thread, TheMainThreadHasAThreadToo) {
    auto main = core::Thread::current();
    ASSERT_TRUE(main);
    EXPECT_EQ(core::Thread::current(), main);
    EXPECT_TRUE(core::Thread::isMainThread());
    EXPECT_TRUE(main->isExecuting());
    EXPECT_FALSE(main->isFinished());
}
