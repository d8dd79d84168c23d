#pragma once

#include <optional>
#include <string>

#include "core/Error.h"
#include "xml/Node.h"

namespace soap {

struct Fault {
    std::string code;    // faultcode, as written ("soap:Client")
    std::string string;  // faultstring
};

// What one call brings back: the result element, a fault, or an error.
struct Reply {
    enum class Kind { Result, Fault, Error };

    Kind kind = Kind::Error;
    // For Result: the first child of the first child of soap:Body; none when the
    // body holds no response element or the response holds no result element.
    std::optional<xml::Node> result;
    Fault fault;
    core::Error error;

    static Reply withResult(std::optional<xml::Node> node) { return {Kind::Result, std::move(node), {}, {}}; }
    static Reply withFault(Fault fault) { return {Kind::Fault, std::nullopt, std::move(fault), {}}; }
    static Reply withError(core::Error error) { return {Kind::Error, std::nullopt, {}, std::move(error)}; }
};

}  // namespace soap
