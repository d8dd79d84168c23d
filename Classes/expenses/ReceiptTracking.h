#pragma once

#include <string>

// The tracking values of a receipt screen, chosen by the gallery level it was opened from (the
// last component of its navigation path). Every event goes under the applet "Kvitteringer".
struct ReceiptTracking {
    static constexpr const char* kAppletName = "Kvitteringer";

    std::string mainPath;
    std::string title;

    // Empty values for a component no gallery level gives.
    static ReceiptTracking forLastPathComponent(const std::string& component);
    static std::string lastPathComponent(const std::string& path);
    // Records one event of the applet: the path is the main path, no sub-path and the end.
    static void send(int kind, const std::string& mainPath, const std::string& end, const std::string& title);
};
