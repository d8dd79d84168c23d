/*
 * Serves map tiles from memory, then from files, then from a tile server. tile() answers at once
 * with an image or null and may begin a load; file reads, writes and decoding run on a global
 * queue, and the results come back to the main queue, where arrived() or failed() ends the load.
 * The key sets and maps are changed there without a lock, so tile() must be called on the main
 * thread too. Closures hold the loader weakly, so pending work does not keep it alive.
 */
#include "geo/TileLoader.h"

#include <functional>
#include <span>

#include "core/FileManager.h"
#include "core/Log.h"
#include "core/RunLoop.h"
#include "net/URLConnection.h"

namespace geo {

namespace {

void replaceAll(std::string& text, const std::string& what, const std::string& with) {
    // Goes on after the inserted text, so a replacement is not searched again.
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size())) {
        text.replace(at, what.size(), with);
    }
}

// Gives null for empty, oversized or undecodable bytes, so callers have one failure to check.
std::shared_ptr<gfx::Image> decodeTile(const core::Data& bytes) {
    if (bytes.empty() || bytes.size() > TileLoader::kMaxTileBytes) return nullptr;
    return gfx::Image::decode(std::span<const uint8_t>(bytes.data(), bytes.size())).valueOr(nullptr);
}

// Collects one tile's bytes and hands them to a callback once.
class TileReply : public net::URLConnectionDelegate {
public:
    using Done = std::function<void(std::optional<core::Data>)>;
    explicit TileReply(Done done) : done_(std::move(done)) {}

    void connectionDidReceiveResponse(net::URLConnection&, const net::URLResponse& response) override {
        status_ = response.statusCode();
    }
    void connectionDidReceiveData(net::URLConnection& connection, const core::Data& data) override {
        // Checked before the bytes are added, so the buffer does not grow past the limit however
        // long the reply is.
        if (bytes_.size() + data.size() > TileLoader::kMaxTileBytes) {
            connection.cancel();
            finish(std::nullopt);
            return;
        }
        bytes_.insert(bytes_.end(), data.begin(), data.end());
    }
    void connectionDidFinishLoading(net::URLConnection&) override {
        // Any status but 200 counts as a failure, which keeps the body of an error page from being
        // taken for a tile.
        finish(status_ == 200 ? std::optional<core::Data>(std::move(bytes_)) : std::nullopt);
    }
    void connectionDidFailWithError(net::URLConnection&, const core::Error&) override { finish(std::nullopt); }

private:
    void finish(std::optional<core::Data> bytes) {
        // The callback is moved out before it is called, so a later finish() finds none and does
        // nothing, and what it captured is released afterwards.
        auto done = std::move(done_);
        done_ = nullptr;
        if (done) done(std::move(bytes));
    }
    Done done_;
    core::Data bytes_;
    int status_ = 0;
};

}  // namespace

std::shared_ptr<TileLoader> TileLoader::create(std::string urlTemplate) {
    return std::shared_ptr<TileLoader>(new TileLoader(std::move(urlTemplate)));
}

TileLoader::TileLoader(std::string urlTemplate) : template_(std::move(urlTemplate)) {
    char name[32];
    // The folder is named by a hash of the template, which keeps tiles from different servers or
    // styles apart. 16 hex digits and the final zero fit the buffer.
    std::snprintf(name, sizeof name, "%016zx", std::hash<std::string>{}(template_));
    cacheFolder_ = core::FileManager::cachesDirectory() + "/MapTiles/" + name;
}

std::string TileLoader::urlFor(TileKey key) const {
    std::string url = template_;
    replaceAll(url, "{z}", std::to_string(key.zoom));
    replaceAll(url, "{x}", std::to_string(key.x));
    replaceAll(url, "{y}", std::to_string(key.y));
    return url;
}

std::string TileLoader::cacheFileFor(TileKey key) const {
    return cacheFolder_ + "/" + std::to_string(key.zoom) + "/" + std::to_string(key.x) + "/" + std::to_string(key.y) +
           ".tile";
}

std::shared_ptr<gfx::Image> TileLoader::tile(TileKey key) {
    if (auto found = memory_.find(key); found != memory_.end()) return found->second;
    // A key that has failed or is already loading is not started again. Over the limit the key is
    // not queued either, so the caller has to ask for it again later.
    if (!failed_.count(key) && !inFlight_.count(key) && static_cast<int>(inFlight_.size()) < kMaxConcurrentLoads) {
        startLoading(key);
    }
    return nullptr;
}

void TileLoader::startLoading(TileKey key) {
    // Marked before any work is posted, so repeated calls for this tile do not start a second
    // load. The key stays marked from the file read through the fetch, and holds one of the
    // kMaxConcurrentLoads places.
    inFlight_.insert(key);
    std::weak_ptr<TileLoader> weakSelf = weak_from_this();
    std::string file = cacheFileFor(key);
    core::dispatchGlobal([weakSelf, key, file] {
        std::shared_ptr<gfx::Image> image;
        if (auto bytes = core::FileManager::read(file)) image = decodeTile(*bytes);
        core::dispatchMain([weakSelf, key, image] {
            auto self = weakSelf.lock();
            if (!self) return;
            if (image) {
                self->arrived(key, image);
            } else {
                // A cached file that is missing or does not decode leads to the server; the key
                // stays in flight meanwhile.
                self->fetch(key);
            }
        });
    });
}

void TileLoader::fetch(TileKey key) {
    std::weak_ptr<TileLoader> weakSelf = weak_from_this();
    std::string file = cacheFileFor(key);
    auto reply = std::make_shared<TileReply>([weakSelf, key, file](std::optional<core::Data> bytes) {
        // The connection is let go on a later turn, not inside its own callback.
        core::dispatchMain([weakSelf, key, failed = !bytes] {
            auto self = weakSelf.lock();
            if (!self) return;
            self->connections_.erase(key);
            if (failed) self->failed(key);
        });
        if (!bytes) return;
        core::dispatchGlobal([weakSelf, key, file, bytes = std::move(*bytes)] {
            // Decoded before it is written, so bytes that are not an image do not reach the cache
            // folder.
            auto image = decodeTile(bytes);
            if (image) {
                std::string folder = file.substr(0, file.rfind('/'));
                // The outcome of the write is ignored: the tile is still shown, and is fetched
                // again when neither memory nor a file has it.
                if (core::FileManager::createDirectory(folder, true)) (void)core::FileManager::write(file, bytes, true);
            }
            core::dispatchMain([weakSelf, key, image] {
                auto self = weakSelf.lock();
                if (!self) return;
                if (image) {
                    self->arrived(key, image);
                } else {
                    self->failed(key);
                }
            });
        });
    });
    auto request = net::URLRequest::withURLString(urlFor(key), kTimeout);
    // Kept in the map while it loads; the reply's callback has it erased on the main queue.
    connections_[key] = net::URLConnection::start(std::move(request), reply);
}

void TileLoader::arrived(TileKey key, std::shared_ptr<gfx::Image> image) {
    inFlight_.erase(key);
    // Makes room by dropping whichever entry comes first in the container, with no regard to when
    // it was last used.
    if (memory_.size() >= kMemoryTiles) memory_.erase(memory_.begin());
    memory_[key] = std::move(image);
    // Called last, so a callback that asks for the tile again finds it in memory.
    if (onArrival_) onArrival_();
}

void TileLoader::failed(TileKey key) {
    inFlight_.erase(key);
    // Warns for the first failure alone, since a lost connection can fail many tiles at once. The
    // check must come before the insert.
    if (failed_.empty()) core::Log::warning("geo: a map tile could not be loaded from the tile server");
    failed_.insert(key);
}

}  // namespace geo
