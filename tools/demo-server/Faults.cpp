/*
 * Parses faults written as PEER=KIND into one kind for each peer, and changes a finished reply to
 * match a kind. add() fills the map before requests are served, and forPeer() then looks it up
 * without a lock.
 */
#include "demo-server/Faults.h"

#include <algorithm>
#include <random>

namespace demo {

namespace {

// Serves add() by name and name() in reverse. The error text in add() lists the kinds by hand, so
// a new one goes there too.
const std::map<std::string, Faults::Kind>& kindsByName() {
    static const std::map<std::string, Faults::Kind> kinds = {
        {"slow", Faults::Kind::Slow},
        {"500", Faults::Kind::ServerError},
        {"cut-off", Faults::Kind::CutOff},
        {"garbage", Faults::Kind::Garbage},
    };
    return kinds;
}

// Bytes no parser takes for its format: random, the same on every run.
std::string garbage(std::size_t length) {
    // Seeded afresh on each call, so equal lengths give equal bytes.
    std::minstd_rand generator(24);
    std::uniform_int_distribution<int> byte(0, 255);
    std::string bytes(length, '\0');
    for (char& c : bytes) c = static_cast<char>(byte(generator));
    return bytes;
}

}  // namespace

bool Faults::add(const std::string& text, const std::set<std::string>& peers, std::string& error) {
    // Splits at the first equals sign: "bank=slow" gives peer "bank" and kind "slow".
    auto equals = text.find('=');
    if (equals == std::string::npos) {
        error = "a fault is PEER=KIND, not " + text;
        return false;
    }
    const std::string peer = text.substr(0, equals);
    auto kind = kindsByName().find(text.substr(equals + 1));
    // Reported before the kind, so when both are wrong the error names the peer.
    if (!peers.count(peer)) {
        std::string known;
        for (const auto& name : peers) known += (known.empty() ? "" : ", ") + name;
        error = "no peer " + peer + " (peers: " + known + ")";
        return false;
    }
    if (kind == kindsByName().end()) {
        error = "no fault " + text.substr(equals + 1) + " (faults: slow, 500, cut-off, garbage)";
        return false;
    }
    // A later fault for the same peer replaces the earlier one.
    byPeer_[peer] = kind->second;
    return true;
}

std::optional<Faults::Kind> Faults::forPeer(const std::string& peer) const {
    auto found = byPeer_.find(peer);
    if (found == byPeer_.end()) return std::nullopt;
    return found->second;
}

void Faults::apply(Kind kind, loopback::Reply& reply) {
    switch (kind) {
    // The waiting is done in serve(); the reply stays as it is.
    case Kind::Slow: break;
    case Kind::ServerError:
        reply = loopback::Reply::text("<html><body><h1>500 Internal Server Error</h1>"
                                      "<p>The demo server was asked to fail here.</p></body></html>",
                                      500);
        reply.contentType = "text/html; charset=utf-8";
        break;
    case Kind::CutOff:
        reply.delivery = loopback::Reply::Delivery::CutOff;
        // Without validators a client cannot have its broken copy confirmed by a later 304.
        reply.etag.clear();
        reply.lastModified.clear();
        break;
    case Kind::Garbage:
        // At least 512 bytes, so an empty reply turns to garbage too; a 9000-byte one keeps its
        // length. Status and content type stay.
        reply.body = garbage(std::max<std::size_t>(reply.body.size(), 512));
        reply.etag.clear();
        reply.lastModified.clear();
        break;
    }
}

std::string Faults::name(Kind kind) {
    for (const auto& [name, value] : kindsByName())
        if (value == kind) return name;
    return {};
}

}  // namespace demo
