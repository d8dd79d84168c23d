#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

// A home of its own for the app code a fuzz target runs, in TMPDIR (a memory file system makes
// the store's saves cheap), with the app's resources; removed at exit.
class FuzzHome {
public:
    static void install(const std::string& name, const char* resources) {
        std::string pattern = (std::filesystem::temp_directory_path() / ("solvra-fuzz-" + name + "-XXXXXX")).string();
        if (!mkdtemp(pattern.data())) std::abort();
        path() = pattern;
        std::atexit(remove);
        setenv("SOLVRA_HOME", pattern.c_str(), 1);
        setenv("SOLVRA_RESOURCES", resources, 1);
    }

private:
    static std::string& path() {
        static std::string home;
        return home;
    }
    static void remove() { std::filesystem::remove_all(path()); }
};
