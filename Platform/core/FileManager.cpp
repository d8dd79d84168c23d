/*
 * Wraps POSIX calls and std::filesystem into file operations that report failures as POSIX errors
 * carrying the path. The standard folders are worked out from the environment, created and
 * narrowed to the owner on each request. Writing goes either straight into the target or through a
 * temporary file that is renamed over it. Moving tries a rename first and falls back to copy and
 * remove between file systems. No state is kept between calls, so errno must be taken right after
 * the call that set it.
 */
#include "core/FileManager.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace core {

namespace fs = std::filesystem;

namespace {

// An unset variable and an empty one look the same to the callers.
std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// An XDG base directory: the variable when it holds an absolute path, else the fallback under $HOME.
fs::path baseDirectory(const char* variable, const char* fallback) {
    std::string value = environment(variable);
    if (!value.empty() && value[0] == '/') return value;
    std::string home = environment("HOME");
    if (home.empty()) home = fs::temp_directory_path().string();
    return fs::path(home) / fallback;
}

// Creates the missing folders of the path, each for the owner only (whatever the umask).
bool createPrivateDirectories(const fs::path& path, std::error_code& code) {
    fs::path partial;
    // For "/a/b" this tries "/", "/a" and "/a/b" in turn. Folders that exist keep their
    // permissions. EEXIST is also what a plain file in the path gives, so a caller that needs a
    // folder has to check the end result.
    for (const auto& part : path) {
        partial /= part;
        if (::mkdir(partial.c_str(), 0700) == 0) continue;
        if (errno == EEXIST) continue;
        code = std::error_code(errno, std::generic_category());
        return false;
    }
    return true;
}

// The app's files hold personal data: nothing of them for the group or others.
// A symbolic link has no permissions of its own and is left as it is.
void restrictPermissions(const fs::path& path, std::error_code& code) {
    // fs::permissions follows links, so without this test the target of a link would be changed
    // instead.
    if (fs::is_symlink(fs::symlink_status(path, code)) || code) return;
    fs::permissions(path, fs::perms::group_all | fs::perms::others_all, fs::perm_options::remove, code);
}

std::string standardFolder(const char* variable, const char* fallback, const fs::path& inApp,
                           const fs::path& inHome) {
    std::string home = environment("SOLVRA_HOME");
    // With SOLVRA_HOME=/tmp/t the documents are in /tmp/t/Documents; without it and without
    // XDG_DATA_HOME they are in $HOME/.local/share/solvra/Documents.
    fs::path folder = !home.empty() ? fs::path(home) / inHome : baseDirectory(variable, fallback) / "solvra" / inApp;
    std::error_code ignored;
    // Errors are dropped here and the path is returned all the same; a folder that could not be
    // made shows up when the caller uses it.
    createPrivateDirectories(folder, ignored);
    // A folder left open by an earlier version is closed.
    struct stat status;
    // The mask 077 picks the bits of group and others: 0755 leaves 055 and is narrowed, 0700
    // leaves 0 and is not touched.
    if (::stat(folder.c_str(), &status) == 0 && (status.st_mode & 077) != 0) restrictPermissions(folder, ignored);
    return folder.string();
}

Error fail(int errorNumber, const std::string& what, const std::string& path) {
    return Error::posix(errorNumber, what, path);
}

Error fail(const std::error_code& code, const std::string& what, const std::string& path) {
    return fail(code.value(), what, path);
}

Date dateOf(const struct statx_timestamp& time) {
    // 5 s and 250,000,000 ns give 5.25. For present-day times a double resolves about a quarter of
    // a microsecond, so single nanoseconds do not survive.
    return Date(static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) / 1e9);
}

bool writeAll(int descriptor, const char* bytes, size_t size) {
    while (size > 0) {
        // write() may take fewer bytes than offered, so the rest is offered again; a call
        // interrupted by a signal is repeated. On false, errno still belongs to the failed write.
        ssize_t written = ::write(descriptor, bytes, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

Result<void> writeDirectly(const std::string& path, std::string_view bytes) {
    // O_TRUNC empties an existing file before the first byte is written, so a later failure loses
    // the old content. The mode 0600 applies only when the file is created here.
    int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (descriptor < 0) return fail(errno, "cannot open for writing", path);
    bool written = writeAll(descriptor, bytes.data(), bytes.size());
    // Saved because close() may overwrite errno. A failing close counts only when the writing went
    // well, so the first error is the one reported.
    int savedErrno = errno;
    if (::close(descriptor) != 0 && written) {
        written = false;
        savedErrno = errno;
    }
    if (!written) return fail(savedErrno, "cannot write", path);
    return {};
}

Result<void> writeAtomically(const std::string& path, std::string_view bytes) {
    // Beside the target, since rename() works only within one file system. mkostemp replaces the
    // X's in place, so from then on pattern is the real name, and it creates the file with mode
    // 0600.
    std::string pattern = path + ".tmp-XXXXXX";
    int descriptor = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (descriptor < 0) return fail(errno, "cannot create a temporary file", pattern);
    struct stat existing;
    // Carries over the owner's bits of the file to be replaced: 0644 becomes 0600, 0755 becomes
    // 0700.
    if (::stat(path.c_str(), &existing) == 0) ::fchmod(descriptor, existing.st_mode & 0700);
    // The flush must precede the rename; otherwise a crash could leave the new name pointing at
    // content that never reached the disk.
    bool ok = writeAll(descriptor, bytes.data(), bytes.size()) && ::fsync(descriptor) == 0;
    int savedErrno = errno;
    if (::close(descriptor) != 0 && ok) {
        ok = false;
        savedErrno = errno;
    }
    if (ok && ::rename(pattern.c_str(), path.c_str()) != 0) {
        ok = false;
        savedErrno = errno;
    }
    if (!ok) {
        ::unlink(pattern.c_str());
        return fail(savedErrno, "cannot write", path);
    }
    return {};
}

}  // namespace

std::string FileManager::documentsDirectory() {
    return standardFolder("XDG_DATA_HOME", ".local/share", "Documents", "Documents");
}

std::string FileManager::preferencesDirectory() {
    return standardFolder("XDG_CONFIG_HOME", ".config", "Library/Preferences", "Library/Preferences");
}

std::string FileManager::cachesDirectory() {
    return standardFolder("XDG_CACHE_HOME", ".cache", "Caches", "Library/Caches");
}

bool FileManager::fileExists(const std::string& path, bool* isDirectory) {
    struct stat status;
    // stat() follows links, so a link whose target is missing counts as no file. isDirectory is
    // set only when the answer is true.
    if (::stat(path.c_str(), &status) != 0) return false;
    if (isDirectory) *isDirectory = S_ISDIR(status.st_mode);
    return true;
}

Result<FileManager::Attributes> FileManager::attributes(const std::string& path) {
    struct statx status;
    if (::statx(AT_FDCWD, path.c_str(), 0, STATX_BASIC_STATS | STATX_BTIME, &status) != 0) {
        return fail(errno, "cannot read the attributes", path);
    }
    Attributes attributes;
    attributes.modificationDate = dateOf(status.stx_mtime);
    // Not every file system keeps a birth time; stx_mask tells whether the field was filled in.
    attributes.creationDate = (status.stx_mask & STATX_BTIME) ? dateOf(status.stx_btime) : attributes.modificationDate;
    attributes.size = status.stx_size;
    attributes.isDirectory = S_ISDIR(status.stx_mode);
    return attributes;
}

Result<void> FileManager::setModificationDate(const std::string& path, Date date) {
    double seconds = date.timeIntervalSince1970();
    // Rounds down, also before 1970, because tv_nsec may not be negative: -0.25 s becomes -1 s and
    // 750,000,000 ns.
    double whole = std::floor(seconds);
    struct timespec times[2];
    times[0].tv_sec = 0;
    // Leaves the access time as it is.
    times[0].tv_nsec = UTIME_OMIT;
    times[1].tv_sec = static_cast<time_t>(whole);
    // A fraction just below 1 can round to 1,000,000,000, which utimensat rejects; the minimum
    // keeps it in range.
    times[1].tv_nsec = std::min(999'999'999L, static_cast<long>(std::llround((seconds - whole) * 1e9)));
    if (::utimensat(AT_FDCWD, path.c_str(), times, 0) != 0) {
        return fail(errno, "cannot set the modification date", path);
    }
    return {};
}

Result<void> FileManager::createDirectory(const std::string& path, bool withIntermediates) {
    std::error_code code;
    if (withIntermediates) {
        if (!createPrivateDirectories(path, code)) return fail(code, "cannot create the folder", path);
        // Needed because the step before accepts anything that already exists, a plain file
        // included.
        if (!fs::is_directory(path, code)) return fail(EEXIST, "a file stands in the way", path);
        return {};
    }
    if (::mkdir(path.c_str(), 0700) != 0) return fail(errno, "cannot create the folder", path);
    return {};
}

Result<void> FileManager::remove(const std::string& path) {
    std::error_code code;
    // Looks at the link itself, so a dangling link can be removed too. remove_all reports no error
    // for a missing path, hence the check beforehand.
    if (!fs::exists(fs::symlink_status(path, code))) return fail(ENOENT, "cannot remove", path);
    fs::remove_all(path, code);
    if (code) return fail(code, "cannot remove", path);
    return {};
}

Result<void> FileManager::copy(const std::string& from, const std::string& to) {
    std::error_code code;
    if (!fs::exists(from, code)) return fail(ENOENT, "cannot copy", from);
    if (fs::exists(fs::symlink_status(to, code))) return fail(EEXIST, "cannot copy", to);
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::copy_symlinks, code);
    if (code) return fail(code, "cannot copy", to);
    // The copy is the app's own, whatever the mode of the original.
    SOLVRA_TRY(restrictToOwner(to));
    // A copied link to a folder is not walked, as that would change permissions outside the copy.
    if (fs::is_directory(fs::symlink_status(to, code))) {
        for (fs::recursive_directory_iterator it(to, code), end; !code && it != end; it.increment(code))
            restrictPermissions(it->path(), code);
        if (code) return fail(code, "cannot restrict the copy", to);
    }
    return {};
}

Result<void> FileManager::restrictToOwner(const std::string& path) {
    std::error_code code;
    restrictPermissions(path, code);
    if (code) return fail(code, "cannot restrict the permissions", path);
    return {};
}

Result<void> FileManager::move(const std::string& from, const std::string& to) {
    std::error_code code;
    if (!fs::exists(fs::symlink_status(from, code))) return fail(ENOENT, "cannot move", from);
    // rename() would silently replace an existing file, so the destination is checked first.
    if (fs::exists(fs::symlink_status(to, code))) return fail(EEXIST, "cannot move", to);
    if (::rename(from.c_str(), to.c_str()) == 0) return {};
    // EXDEV means the two paths lie on different file systems, the one case where copying can
    // help. The source is removed after the copy. Unlike a rename, this way drops the permissions
    // of group and others.
    if (errno != EXDEV) return fail(errno, "cannot move", from);
    SOLVRA_TRY(copy(from, to));
    return remove(from);
}

Result<std::vector<std::string>> FileManager::contentsOfDirectory(const std::string& path) {
    std::error_code code;
    fs::directory_iterator it(path, code);
    if (code) return fail(code, "cannot list the folder", path);
    std::vector<std::string> names;
    for (; it != fs::directory_iterator(); it.increment(code)) {
        if (code) break;
        names.push_back(it->path().filename().string());
    }
    // An error also ends the loop, so it is checked again here rather than returning a partial
    // list.
    if (code) return fail(code, "cannot list the folder", path);
    // Compares bytes, so "B" comes before "a".
    std::sort(names.begin(), names.end());
    return names;
}

Result<Data> FileManager::read(const std::string& path) {
    int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return fail(errno, "cannot open for reading", path);
    // Read straight into a buffer of the file's size (and one chunk more, to see the end);
    // a file that grows meanwhile makes it grow.
    constexpr std::size_t kChunk = 64 * 1024;
    struct stat status {};
    // Pipes, devices and the like have no useful size and start with one chunk.
    std::size_t expected = ::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode)
                               ? static_cast<std::size_t>(status.st_size)
                               : 0;
    Data bytes(expected + kChunk);
    std::size_t filled = 0;
    while (true) {
        // Keeps at least one chunk free. A file of 100,000 bytes gets a buffer of 165,536; after
        // reading it 65,536 are left, so the read that finds the end needs no growth.
        if (bytes.size() - filled < kChunk) bytes.resize(bytes.size() * 2);
        ssize_t count = ::read(descriptor, bytes.data() + filled, bytes.size() - filled);
        if (count < 0) {
            if (errno == EINTR) continue;
            int savedErrno = errno;
            ::close(descriptor);
            return fail(savedErrno, "cannot read", path);
        }
        if (count == 0) break;
        filled += static_cast<std::size_t>(count);
    }
    ::close(descriptor);
    bytes.resize(filled);
    return bytes;
}

Result<void> FileManager::write(const std::string& path, const Data& bytes, bool atomically) {
    // Views the same bytes as characters without copying them, so both overloads share one path.
    return write(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), atomically);
}

Result<void> FileManager::write(const std::string& path, std::string_view bytes, bool atomically) {
    return atomically ? writeAtomically(path, bytes) : writeDirectly(path, bytes);
}

}  // namespace core
