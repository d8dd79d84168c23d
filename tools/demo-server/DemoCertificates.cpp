/*
 * Keeps a small certificate authority and a server certificate signed by it as PEM files in one
 * folder, and reuses them between starts. prepare() makes the folder first, then reads or makes
 * the authority, and only then judges the server certificate, because that check needs the
 * authority. Anything made anew is written to disk before it is returned, so a failed write ends
 * in no result and a filled error text.
 */
#include "demo-server/DemoCertificates.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace demo {

namespace {

namespace fs = std::filesystem;

constexpr int kAuthorityDays = 3650;
constexpr int kServerDays = 365;
constexpr long kDaySeconds = 24 * 3600;
constexpr const char* kAuthorityKeyFileName = "authority-key.pem";
constexpr const char* kServerFileName = "server.pem";
constexpr const char* kServerKeyFileName = "server-key.pem";

// A file that cannot be opened gives an empty string rather than an error.
std::string readText(const fs::path& path) {
    std::ifstream input(path, std::ios::binary);
    std::ostringstream text;
    text << input.rdbuf();
    return text.str();
}

// Written to a new file beside it, then moved over: a reader never sees half a file. Keys are
// readable by their owner only.
bool writeText(const fs::path& path, const std::string& text, mode_t mode, std::string& error) {
    const fs::path temporary = path.string() + ".new";
    // The mode given to open counts only for a file it creates and is cut by the umask, so fchmod
    // sets it again, also on a temporary file left from before.
    int descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    bool written = descriptor >= 0 && ::fchmod(descriptor, mode) == 0 &&
                   ::write(descriptor, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    // close stands first in the condition so that the descriptor is released even after a failed
    // write; its own failure counts as a failed write too.
    if (descriptor >= 0) written = ::close(descriptor) == 0 && written;
    if (!written || ::rename(temporary.c_str(), path.c_str()) != 0) {
        error = "cannot write " + path.string() + ": " + std::strerror(errno);
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

// The names carry their type prefix because covers() compares whole strings: the host "demo"
// becomes "DNS:demo".
std::vector<std::string> alternativeNames(const std::set<std::string>& hosts) {
    std::vector<std::string> names = {"IP:127.0.0.1", "DNS:localhost"};
    for (const auto& host : hosts) names.push_back("DNS:" + host);
    return names;
}

bool covers(const loopback::CertifiedKey& server, const std::vector<std::string>& names) {
    auto present = server.alternativeNames();
    return std::all_of(names.begin(), names.end(), [&](const std::string& name) {
        return std::find(present.begin(), present.end(), name) != present.end();
    });
}

// Sets made to true only when a new pair has been stored, which tells prepare() that a server
// certificate from before cannot carry this authority's signature.
std::optional<loopback::CertificateAuthority> authority(const fs::path& folder, bool& made, std::string& error) {
    const fs::path certificateFile = folder / DemoCertificates::kAuthorityFileName;
    const fs::path keyFile = folder / kAuthorityKeyFileName;
    made = false;
    if (fs::exists(certificateFile) && fs::exists(keyFile)) {
        auto kept = loopback::CertificateAuthority::fromPEM(readText(certificateFile), readText(keyFile));
        if (kept && kept->identity().isValidFor(kDaySeconds)) return kept;
    }
    auto fresh = loopback::CertificateAuthority::make("Solvra Demo Authority", kAuthorityDays);
    // The key goes first, so a failed key write leaves the certificate file as it was.
    if (!writeText(keyFile, fresh.identity().keyPEM(), 0600, error) ||
        !writeText(certificateFile, fresh.identity().certificatePEM(), 0644, error))
        return std::nullopt;
    made = true;
    return fresh;
}

}  // namespace

std::optional<DemoCertificates> DemoCertificates::prepare(const std::string& folderPath,
                                                          const std::set<std::string>& hosts, std::string& error) {
    const fs::path folder(folderPath);
    std::error_code failure;
    fs::create_directories(folder, failure);
    if (failure) {
        error = "cannot make " + folder.string() + ": " + failure.message();
        return std::nullopt;
    }
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, failure);

    bool authorityMade = false;
    auto ca = authority(folder, authorityMade, error);
    if (!ca) return std::nullopt;
    const std::string authorityFile = (folder / kAuthorityFileName).string();

    const std::vector<std::string> names = alternativeNames(hosts);
    const fs::path certificateFile = folder / kServerFileName;
    const fs::path keyFile = folder / kServerKeyFileName;
    if (!authorityMade && fs::exists(certificateFile) && fs::exists(keyFile)) {
        auto kept = loopback::CertifiedKey::fromPEM(readText(certificateFile), readText(keyFile));
        // Failing one of these tests is no error: control falls through to issuing a new
        // certificate, as at a start half a day before the 365 days end.
        if (kept && ca->didSign(*kept) && covers(*kept, names) && kept->isValidFor(kDaySeconds))
            return DemoCertificates(authorityFile, std::move(*kept));
    }
    auto server = ca->issue("Solvra demo server", names, kServerDays);
    if (!writeText(keyFile, server.keyPEM(), 0600, error) || !writeText(certificateFile, server.certificatePEM(), 0644, error))
        return std::nullopt;
    return DemoCertificates(authorityFile, std::move(server));
}

}  // namespace demo

