#include "core/Thread.h"

#include <pthread.h>

#include <atomic>

#include <system_error>
#include <thread>

#include "core/Log.h"
#include "core/RunLoop.h"

namespace core {

struct ThreadAccess {
    static void setExecuting(Thread& thread, bool executing) { thread.executing_ = executing; }

    // Destroys the dictionary's objects (also any they add while going), then marks
    // the thread finished.
    static void finish(Thread& thread) {
        while (!thread.dictionary_.empty()) {
            auto objects = std::move(thread.dictionary_);
            thread.dictionary_.clear();
            objects.clear();
        }
        thread.executing_ = false;
        thread.finished_ = true;
    }
};

namespace {

// The OS keeps at most 15 bytes of a thread name; cut at a character boundary.
std::string osThreadName(const std::string& name) {
    constexpr size_t kLimit = 15;
    if (name.size() <= kLimit) return name;
    size_t length = kLimit;
    while (length > 0 && (static_cast<unsigned char>(name[length]) & 0xC0) == 0x80) --length;
    return name.substr(0, length);
}

std::string currentOsThreadName() {
    char buffer[16] = {};
    pthread_getname_np(pthread_self(), buffer, sizeof buffer);
    return buffer;
}

// The Thread of the calling thread. A thread not started through Thread::detach gets
// one on first use, finished when the thread ends.
struct CurrentThreadSlot {
    std::shared_ptr<Thread> thread;
    bool adopted = false;

    ~CurrentThreadSlot() {
        if (thread && adopted) ThreadAccess::finish(*thread);
    }
};

thread_local CurrentThreadSlot currentSlot;

std::atomic<std::size_t> runningDetached{0};

}  // namespace

Thread::Thread(std::string name) : name_(std::move(name)) {}

Thread::~Thread() = default;

std::shared_ptr<Thread> Thread::detach(std::string name, Entry entry) {
    auto thread = std::make_shared<Thread>(std::move(name));
    ThreadAccess::setExecuting(*thread, true);
    ++runningDetached;
    try {
        std::thread([thread, entry = std::move(entry)]() mutable {
            pthread_setname_np(pthread_self(), osThreadName(thread->name()).c_str());
            currentSlot.thread = thread;
            if (entry) entry();
            entry = nullptr;  // the entry's captures go before the thread counts as finished
            ThreadAccess::finish(*thread);
            currentSlot.thread.reset();
            thread.reset();
            --runningDetached;
        }).detach();
    } catch (const std::system_error& error) {
        // No thread could be made: the entry never runs and the Thread is finished at once.
        Log::error("Thread " + thread->name() + " could not start: " + error.what());
        ThreadAccess::finish(*thread);
        --runningDetached;
    }
    return thread;
}

std::shared_ptr<Thread> Thread::current() {
    if (!currentSlot.thread) {
        auto thread = std::make_shared<Thread>(currentOsThreadName());
        ThreadAccess::setExecuting(*thread, true);
        currentSlot.thread = std::move(thread);
        currentSlot.adopted = true;
    }
    return currentSlot.thread;
}

bool Thread::isMainThread() { return core::isMainThread(); }

std::size_t Thread::runningDetachedCount() { return runningDetached; }

}  // namespace core
