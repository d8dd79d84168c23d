#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/Date.h"
#include "core/Error.h"
#include "core/Result.h"
#include "core/Value.h"

namespace core {

// Files and the standard folders. The folders follow the XDG base directories
// (Documents under $XDG_DATA_HOME/solvra, Library/Preferences under $XDG_CONFIG_HOME/solvra,
// Caches under $XDG_CACHE_HOME/solvra); SOLVRA_HOME moves them all to <home>/Documents,
// <home>/Library/Preferences and <home>/Library/Caches. The environment is read on every call,
// and a folder is created when asked for.
//
// What the app creates is its owner's alone, whatever the umask: folders 0700, files 0600
// (copies keep only the owner's bits of the original).
//
// A failure is an error of the POSIX domain.
class FileManager {
public:
    struct Attributes {
        Date creationDate;  // the birth time where the file system keeps one, else the modification date
        Date modificationDate;
        std::uintmax_t size = 0;
        bool isDirectory = false;
    };

    static std::string documentsDirectory();
    static std::string preferencesDirectory();
    static std::string cachesDirectory();

    static bool fileExists(const std::string& path, bool* isDirectory = nullptr);
    static Result<Attributes> attributes(const std::string& path);
    static Result<void> setModificationDate(const std::string& path, Date date);

    // With intermediates an existing folder is fine; without, the parent must exist and the
    // folder must not.
    static Result<void> createDirectory(const std::string& path, bool withIntermediates);
    // Removes a file, or a folder with everything in it.
    static Result<void> remove(const std::string& path);
    // Takes the group's and others' permissions away from a file or folder (not following a
    // symbolic link).
    static Result<void> restrictToOwner(const std::string& path);
    // Copy and move fail when the destination exists.
    static Result<void> copy(const std::string& from, const std::string& to);
    static Result<void> move(const std::string& from, const std::string& to);
    // The names in a folder, sorted, without "." and "..".
    static Result<std::vector<std::string>> contentsOfDirectory(const std::string& path);

    static Result<Data> read(const std::string& path);
    // Atomically: into a temporary file beside the target, flushed, then renamed over it, so
    // that a failure at any point leaves the old file as it was.
    static Result<void> write(const std::string& path, const Data& bytes, bool atomically);
    static Result<void> write(const std::string& path, std::string_view bytes, bool atomically);
};

}  // namespace core
