#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/Value.h"

namespace core {

struct Notification {
    std::string name;
    const void* sender = nullptr;  // identity only, never dereferenced
    Value::Dictionary userInfo;
};

// Removes its observer when destroyed (or when reset).
class ObserverToken {
public:
    ObserverToken() = default;
    explicit ObserverToken(std::function<void()> remove) : remove_(std::move(remove)) {}
    ObserverToken(ObserverToken&& other) noexcept : remove_(std::move(other.remove_)) { other.remove_ = nullptr; }
    ObserverToken& operator=(ObserverToken&& other) noexcept {
        if (this != &other) { reset(); remove_ = std::move(other.remove_); other.remove_ = nullptr; }
        return *this;
    }
    ObserverToken(const ObserverToken&) = delete;
    ObserverToken& operator=(const ObserverToken&) = delete;
    ~ObserverToken() { reset(); }
    void reset() { if (remove_) { auto r = std::move(remove_); remove_ = nullptr; r(); } }
    explicit operator bool() const { return static_cast<bool>(remove_); }

private:
    std::function<void()> remove_;
};

// String-named notifications delivered synchronously on the posting thread, to the
// observers of that name whose sender filter is empty or equal to the sender.
class NotificationCenter {
public:
    using Handler = std::function<void(const Notification&)>;

    static NotificationCenter& defaultCenter();

    // An empty name observes every notification; a null sender observes every sender.
    [[nodiscard]] ObserverToken addObserver(const std::string& name, const void* sender, Handler handler);
    void post(const Notification& notification);
    void post(const std::string& name, const void* sender = nullptr, Value::Dictionary userInfo = {});

    NotificationCenter();
    ~NotificationCenter();

private:
    struct Impl;
    std::shared_ptr<Impl> impl_;
};

}  // namespace core
