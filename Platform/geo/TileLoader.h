#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "gfx/Image.h"
#include "geo/TileKey.h"

namespace net {
class URLConnection;
}

namespace geo {

// Map tiles from a URL template with "{z}", "{x}" and "{y}" in it, kept in memory and in a
// file cache under Caches. tile() answers at once with what is at hand and starts loading
// what is not; the handler is called on the main thread when a tile has arrived. Files are
// read and images decoded off the main thread; a reply that is not an image (or too large)
// marks the tile as failed for the life of the loader.
class TileLoader : public std::enable_shared_from_this<TileLoader> {
public:
    static constexpr int kMaxConcurrentLoads = 6;
    static constexpr std::size_t kMaxTileBytes = 512 * 1024;
    static constexpr std::size_t kMemoryTiles = 256;
    static constexpr double kTimeout = 20;

    static std::shared_ptr<TileLoader> create(std::string urlTemplate);

    const std::string& urlTemplate() const { return template_; }
    void setArrivalHandler(std::function<void()> handler) { onArrival_ = std::move(handler); }

    std::shared_ptr<gfx::Image> tile(TileKey key);

    std::string urlFor(TileKey key) const;
    std::string cacheFileFor(TileKey key) const;
    int loadsInFlight() const { return static_cast<int>(inFlight_.size()); }

private:
    explicit TileLoader(std::string urlTemplate);
    void startLoading(TileKey key);
    void fetch(TileKey key);
    void arrived(TileKey key, std::shared_ptr<gfx::Image> image);
    void failed(TileKey key);

    std::string template_;
    std::string cacheFolder_;
    std::function<void()> onArrival_;
    std::map<TileKey, std::shared_ptr<gfx::Image>> memory_;
    std::map<TileKey, std::shared_ptr<net::URLConnection>> connections_;
    std::set<TileKey> inFlight_;
    std::set<TileKey> failed_;
};

}  // namespace geo
