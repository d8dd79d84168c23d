#pragma once

#include <optional>
#include <string>

namespace demo {

// Map tiles passed through from a folder laid out as <z>/<x>/<y>.png, served under
// "/demo/tiles/<z>/<x>/<y>.png". Only paths of that shape, with plain decimal numbers, name a
// file, so that no request reaches outside the folder.
class TileFolder {
public:
    static constexpr const char* kPathPrefix = "/demo/tiles/";

    static bool isTilePath(const std::string& path);
    // The tile's file name inside the folder ("z/x/y.png"), nothing for any other path.
    static std::optional<std::string> fileFor(const std::string& path);
    // The app's SOLVRA_TILE_SERVER for a demo server on the port.
    static std::string urlTemplate(int port);
};

}  // namespace demo
