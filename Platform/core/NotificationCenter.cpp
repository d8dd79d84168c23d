#include "core/NotificationCenter.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

namespace core {

namespace {

struct Observer {
    std::uint64_t id = 0;
    std::string name;
    const void* sender = nullptr;
    NotificationCenter::Handler handler;
    std::atomic<bool> removed{false};

    bool matches(const Notification& notification) const {
        return (name.empty() || name == notification.name) && (!sender || sender == notification.sender);
    }
};

}  // namespace

struct NotificationCenter::Impl {
    std::mutex mutex;
    std::vector<std::shared_ptr<Observer>> observers;  // in the order they were added
    std::uint64_t nextId = 1;

    void remove(std::uint64_t id) {
        std::shared_ptr<Observer> removed;
        {
            std::lock_guard lock(mutex);
            auto it = std::find_if(observers.begin(), observers.end(), [id](const auto& o) { return o->id == id; });
            if (it == observers.end()) return;
            removed = std::move(*it);
            observers.erase(it);
            removed->removed = true;
        }
        // The handler is destroyed here, outside the lock, unless a post still holds it.
    }

    std::vector<std::shared_ptr<Observer>> observersOf(const Notification& notification) {
        std::lock_guard lock(mutex);
        std::vector<std::shared_ptr<Observer>> matching;
        for (const auto& observer : observers) {
            if (observer->matches(notification)) matching.push_back(observer);
        }
        return matching;
    }
};

NotificationCenter::NotificationCenter() : impl_(std::make_shared<Impl>()) {}

NotificationCenter::~NotificationCenter() = default;

NotificationCenter& NotificationCenter::defaultCenter() {
    static NotificationCenter center;
    return center;
}

ObserverToken NotificationCenter::addObserver(const std::string& name, const void* sender, Handler handler) {
    auto observer = std::make_shared<Observer>();
    observer->name = name;
    observer->sender = sender;
    observer->handler = std::move(handler);
    std::uint64_t id = 0;
    {
        std::lock_guard lock(impl_->mutex);
        id = observer->id = impl_->nextId++;
        impl_->observers.push_back(std::move(observer));
    }
    std::weak_ptr<Impl> center = impl_;
    return ObserverToken([center, id] {
        if (auto impl = center.lock()) impl->remove(id);
    });
}

void NotificationCenter::post(const Notification& notification) {
    // Handlers run without the lock, so that they may post and add or remove observers;
    // one removed by an earlier handler of this post is not called.
    for (const auto& observer : impl_->observersOf(notification)) {
        if (!observer->removed && observer->handler) observer->handler(notification);
    }
}

void NotificationCenter::post(const std::string& name, const void* sender, Value::Dictionary userInfo) {
    post(Notification{name, sender, std::move(userInfo)});
}

}  // namespace core
