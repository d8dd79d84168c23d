#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "core/NotificationCenter.h"

namespace {

int senderA = 0;
int senderB = 0;

}  // namespace

TEST(NotificationCenter, ObserversAreFilteredByNameAndSender) {
    core::NotificationCenter center;
    std::vector<std::string> heard;
    auto record = [&](std::string who) {
        return [&, who](const core::Notification& n) { heard.push_back(who + ":" + n.name); };
    };
    auto fromA = center.addObserver("DidSave", &senderA, record("fromA"));
    auto anySender = center.addObserver("DidSave", nullptr, record("any"));
    auto everything = center.addObserver("", nullptr, record("all"));
    auto allFromB = center.addObserver("", &senderB, record("allB"));

    struct Case {
        std::string name;
        const void* sender;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"DidSave", &senderA, {"fromA:DidSave", "any:DidSave", "all:DidSave"}},
        {"DidSave", &senderB, {"any:DidSave", "all:DidSave", "allB:DidSave"}},
        {"DidSave", nullptr, {"any:DidSave", "all:DidSave"}},
        {"Other", &senderA, {"all:Other"}},
        {"Other", &senderB, {"all:Other", "allB:Other"}},
    };
    for (const auto& c : cases) {
        heard.clear();
        center.post(c.name, c.sender);
        EXPECT_EQ(heard, c.expected) << c.name;
    }
}

TEST(NotificationCenter, DeliversSynchronouslyOnThePostingThreadWithUserInfo) {
    core::NotificationCenter center;
    std::thread::id deliveredOn;
    bool hadAmount = false;
    auto token = center.addObserver("Update", nullptr, [&](const core::Notification& n) {
        deliveredOn = std::this_thread::get_id();
        hadAmount = n.userInfo.count("amount") == 1;
    });
    std::thread::id poster;
    std::thread([&] {
        poster = std::this_thread::get_id();
        center.post("Update", nullptr, {{"amount", core::Value("12.50")}});
    }).join();
    EXPECT_EQ(deliveredOn, poster);
    EXPECT_TRUE(hadAmount);
}

TEST(NotificationCenter, TokensRemoveTheirObserver) {
    core::NotificationCenter center;
    int calls = 0;
    auto count = [&](const core::Notification&) { ++calls; };
    {
        auto scoped = center.addObserver("N", nullptr, count);
        center.post("N");
    }
    center.post("N");
    EXPECT_EQ(calls, 1);

    auto token = center.addObserver("N", nullptr, count);
    token.reset();
    EXPECT_FALSE(token);
    center.post("N");
    EXPECT_EQ(calls, 1);

    core::ObserverToken moved = center.addObserver("N", nullptr, count);
    core::ObserverToken target = std::move(moved);
    center.post("N");
    EXPECT_EQ(calls, 2);
    target = core::ObserverToken();
    center.post("N");
    EXPECT_EQ(calls, 2);
}

TEST(NotificationCenter, HandlersMayRemoveObserversAndPost) {
    core::NotificationCenter center;
    std::vector<std::string> heard;
    core::ObserverToken second;
    core::ObserverToken self;
    auto first = center.addObserver("N", nullptr, [&](const core::Notification&) {
        heard.push_back("first");
        second.reset();  // a later observer of this very post
        center.post("Nested");
    });
    second = center.addObserver("N", nullptr, [&](const core::Notification&) { heard.push_back("second"); });
    self = center.addObserver("N", nullptr, [&](const core::Notification&) {
        heard.push_back("self");
        self.reset();
    });
    auto nested = center.addObserver("Nested", nullptr, [&](const core::Notification&) { heard.push_back("nested"); });

    center.post("N");
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "nested", "self"}));
    heard.clear();
    center.post("N");
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "nested"}));
}

TEST(NotificationCenter, TokenOutlivingItsCenterIsHarmless) {
    core::ObserverToken token;
    {
        core::NotificationCenter center;
        token = center.addObserver("N", nullptr, [](const core::Notification&) {});
    }
    token.reset();
    SUCCEED();
}

TEST(NotificationCenter, DefaultCenterIsOneInstance) {
    EXPECT_EQ(&core::NotificationCenter::defaultCenter(), &core::NotificationCenter::defaultCenter());
}
