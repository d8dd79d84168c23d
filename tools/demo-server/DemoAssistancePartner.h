#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "loopback-server/Reply.h"

namespace demo {

// The roadside-assistance partner's SOAP service as the demo plays it: "RegistrerOppdrag"
// takes an order ("Mottatt"), which is passed on to a rescue unit ("Formidlet") a few
// minutes later; "HentOppdrag" answers the caller's orders. Both check the user name and
// password. An order is cancelled ("Avbestilt") through the demo's cancel page, as the call
// centre would do it on the phone. Safe on any thread.
class DemoAssistancePartner {
public:
    static constexpr const char* kUserNameSetting = "AssistanceServiceUserName";
    static constexpr const char* kPasswordSetting = "AssistanceServicePassword";
    static constexpr double kDispatchDelay = 180;  // seconds from "Mottatt" to "Formidlet"

    using Clock = std::function<double()>;  // seconds since 1970

    DemoAssistancePartner(std::string userName, std::string password, Clock clock = {});

    // The reply to one POST of the service: a SOAP result, or a fault (status 500).
    loopback::Reply answer(const std::string& soapAction, const std::string& body);
    // Cancels the order of that number, or the latest when none is given; a small page.
    loopback::Reply cancel(std::optional<std::int32_t> order);

    struct Order {
        std::int32_t number = 0;
        std::map<std::string, std::string> fields;  // the record's elements as received
        double registered = 0;
        bool cancelled = false;
    };
    std::vector<Order> orders() const;

private:
    loopback::Reply registration(const std::map<std::string, std::string>& record);
    loopback::Reply fetch(const std::map<std::string, std::string>& parameters) const;
    std::string status(const Order& order) const;
    std::string recordElement(const Order& order) const;

    std::string userName_;
    std::string password_;
    Clock clock_;
    mutable std::mutex mutex_;
    std::vector<Order> orders_;
    std::int32_t nextNumber_ = 4711;
};

}  // namespace demo
