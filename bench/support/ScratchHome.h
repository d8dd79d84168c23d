#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace benchsupport {

// Gives the run a home folder of its own under the temporary folder, unless SOLVRA_HOME names one.
inline void useScratchHome() {
    if (std::getenv("SOLVRA_HOME")) return;
    auto home = std::filesystem::temp_directory_path() / ("solvra-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(home);
    setenv("SOLVRA_HOME", home.c_str(), 1);
}

}  // namespace benchsupport
