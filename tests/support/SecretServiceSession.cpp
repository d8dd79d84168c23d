/*
 * Tells tests which secret service setup they run in, from environment flags, and searches files
 * on disk for text, for instance to see whether a value was stored readably.
 */
#include "support/SecretServiceSession.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace testsupport {

namespace {

// Only the exact value 1 counts; unset, empty or "true" is false.
bool flagSet(const char* name) {
    const char* value = std::getenv(name);
    return value && std::string(value) == "1";
}

}  // namespace

bool insidePrivateSecretService() { return flagSet("SOLVRA_TEST_SECRET_SERVICE"); }

bool withoutAnySecretService() { return flagSet("SOLVRA_TEST_NO_SECRET_SERVICE"); }

// One path per line, empty when nothing matches or the folder cannot be opened. An error while
// advancing ends the walk with what was found so far.
std::string filesContaining(const std::string& folder, const std::string& text) {
    std::string found;
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (!it->is_regular_file(error)) continue;
        std::ifstream file(it->path(), std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        if (bytes.find(text) != std::string::npos) found += it->path().string() + "\n";
    }
    return found;
}

}  // namespace testsupport
