/*
 * Points SOLVRA_HOME at a fresh folder while a TemporaryHome lives, then restores the variable.
 * Homes that overlap must end in reverse order, since each puts back the value it found.
 */
#include "support/TemporaryHome.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "core/UserDefaults.h"

namespace testsupport {

TemporaryHome::TemporaryHome() {
    std::string pattern = (std::filesystem::temp_directory_path() / "solvra-test-XXXXXX").string();
    // mkdtemp() replaces the X characters in place, so it needs a writable, null-terminated copy.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data())) throw std::runtime_error("cannot create a temporary home");
    path_ = buffer.data();
    if (const char* old = std::getenv("SOLVRA_HOME")) {
        previous_ = old;
        // Tells a variable that was set but empty from one that was unset.
        hadPrevious_ = true;
    }
    setenv("SOLVRA_HOME", path_.c_str(), 1);
}

TemporaryHome::~TemporaryHome() {
    // Written now, the preferences of this home are not written again at exit into a folder
    // that is gone (which would make it anew).
    core::UserDefaults::standard()->synchronize();
    if (hadPrevious_) {
        setenv("SOLVRA_HOME", previous_.c_str(), 1);
    } else {
        unsetenv("SOLVRA_HOME");
    }
    // Any value keeps the folder, even an empty one.
    if (!std::getenv("SOLVRA_KEEP_TEST_HOME")) {
        std::error_code ignored;
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::filesystem::remove_all(path_, ignored);
    }
}

std::string fixturePath(const std::string& relative) {
    return (std::filesystem::path(SOLVRA_TEST_FIXTURES) / relative).string();
}

std::string artifactPath(const std::string& name) {
    std::filesystem::path folder(SOLVRA_TEST_ARTIFACTS);
    std::filesystem::create_directories(folder);
    return (folder / name).string();
}

}  // namespace testsupport
