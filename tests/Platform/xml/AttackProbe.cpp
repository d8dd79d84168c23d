/*
 * Measuring tools and input for the XML tests: a watched file, a reading of peak memory, and a
 * document with nested entities. The watch uses inotify and the memory figures come from /proc, so
 * both depend on Linux.
 */
#include "AttackProbe.h"

#include <fcntl.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

Canary::Canary(const std::string& folder) : path_(folder + "/canary.txt") {
    std::ofstream(path_) << kSecret;
    watch_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    // Added after the secret is written, so that the file's own creation does not count as a
    // touch.
    if (watch_ >= 0) inotify_add_watch(watch_, path_.c_str(), IN_OPEN | IN_ACCESS);
}

Canary::~Canary() {
    if (watch_ >= 0) close(watch_);
}

// Without a watch the answer is true, so a test fails rather than passes unobserved. Reading also
// removes the events it returns from the queue.
bool Canary::wasTouched() {
    char buffer[4096];
    return watch_ < 0 || read(watch_, buffer, sizeof buffer) > 0;
}

namespace {

std::size_t statusKilobytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field + ":", 0) == 0) return std::stoul(line.substr(field.size() + 1));
    }
    return 0;
}

}  // namespace

bool PeakMemory::start() {
    std::ofstream clear("/proc/self/clear_refs");
    // Writing 5 resets the peak resident size; the explicit close flushes it, so that a refusal
    // shows in the stream state.
    clear << "5";
    clear.close();
    if (!clear) return false;
    startResident_ = statusKilobytes("VmRSS") * 1024;
    return statusKilobytes("VmHWM") * 1024 <= startResident_ + 1024 * 1024;
}

std::size_t PeakMemory::growthBytes() const {
    std::size_t peak = statusKilobytes("VmHWM") * 1024;
    return peak > startResident_ ? peak - startResident_ : 0;
}

std::string billionLaughs() {
    std::ostringstream document;
    document << "<?xml version=\"1.0\"?>\n<!DOCTYPE lolz [\n<!ENTITY lol0 \"lol\">\n";
    // Each level is ten times the one below: lol1 stands for 30 characters, lol2 for 300 and lol9
    // for 3,000,000,000.
    for (int level = 1; level <= 9; ++level) {
        document << "<!ENTITY lol" << level << " \"";
        for (int i = 0; i < 10; ++i) document << "&lol" << level - 1 << ";";
        document << "\">\n";
    }
    document << "]>\n<lolz>&lol9;</lolz>\n";
    return document.str();
}
