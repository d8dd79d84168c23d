#pragma once

#include <cstddef>
#include <string>

// A file whose opening is watched: the attack documents point at it.
class Canary {
public:
    explicit Canary(const std::string& folder);
    ~Canary();
    Canary(const Canary&) = delete;
    Canary& operator=(const Canary&) = delete;

    const std::string& path() const { return path_; }
    static constexpr const char* kSecret = "canary-secret-text";
    // True if anything opened or read the file since construction.
    bool wasTouched();

private:
    std::string path_;
    int watch_ = -1;
};

// The growth of the process's peak resident memory over a stretch of code.
class PeakMemory {
public:
    // Resets the kernel's high-water mark; false where that is not allowed.
    bool start();
    std::size_t growthBytes() const;

private:
    std::size_t startResident_ = 0;
};

// The billion-laughs document: ten levels of ten references each.
std::string billionLaughs();
