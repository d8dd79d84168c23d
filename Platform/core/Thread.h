#pragma once

#include <any>
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace core {

// A thread with a name the OS shows, an atomic cancel flag and a thread dictionary
// whose objects are destroyed when the thread ends. The main thread has a Thread too.
class Thread : public std::enable_shared_from_this<Thread> {
public:
    using Entry = std::function<void()>;

    // Starts a detached thread running entry. The Thread object lives until the
    // entry returns and no one else holds it.
    static std::shared_ptr<Thread> detach(std::string name, Entry entry);
    static std::shared_ptr<Thread> current();
    static bool isMainThread();
    // How many threads started through detach have not yet returned from their entry and
    // released what it held.
    static std::size_t runningDetachedCount();

    const std::string& name() const { return name_; }
    void cancel() { cancelled_ = true; }
    bool isCancelled() const { return cancelled_; }
    bool isExecuting() const { return executing_; }
    bool isFinished() const { return finished_; }

    // The thread dictionary: use it only from the thread itself.
    std::map<std::string, std::shared_ptr<void>>& threadDictionary() { return dictionary_; }

    ~Thread();

    // Internal: use Thread::detach / Thread::current.
    explicit Thread(std::string name);

private:
    friend struct ThreadAccess;
    std::string name_;
    std::atomic<bool> cancelled_{false};
    std::atomic<bool> executing_{false};
    std::atomic<bool> finished_{false};
    std::map<std::string, std::shared_ptr<void>> dictionary_;
};

}  // namespace core
