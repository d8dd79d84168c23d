#pragma once

#include <string>

namespace testsupport {

// A fresh folder made the process's SOLVRA_HOME while it lives; removed afterwards
// unless SOLVRA_KEEP_TEST_HOME is set.
class TemporaryHome {
public:
    TemporaryHome();
    ~TemporaryHome();
    TemporaryHome(const TemporaryHome&) = delete;
    TemporaryHome& operator=(const TemporaryHome&) = delete;

    const std::string& path() const { return path_; }

private:
    std::string path_;
    std::string previous_;
    bool hadPrevious_ = false;
};

// The folder of committed test fixtures, and a file in it.
std::string fixturePath(const std::string& relative);
// A file in the build's test-artifacts folder (created on demand), for PNGs kept after a run.
std::string artifactPath(const std::string& name);

}  // namespace testsupport
