#pragma once

#include <string>

// The roadside-assistance screens' usage events: the path from the main path, the sub-path
// and the end, under the applet name "Radoduza".
class AssistanceTracking {
public:
    static void track(int kind, const std::string& mainPath, const std::string& subPath, const std::string& end,
                      const std::string& title);
};
