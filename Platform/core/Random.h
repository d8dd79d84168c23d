#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace core {

// Bytes from the system's cryptographic random source.
std::vector<std::uint8_t> randomBytes(std::size_t count);

// A new random (version 4) UUID in the 36-character upper-case form
// "E621E1F8-C36C-495A-93FC-0C247A3E6E5F".
std::string makeUUIDString();

}  // namespace core
