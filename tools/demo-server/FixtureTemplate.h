#pragma once

#include <ctime>
#include <string>

#include "demo-server/DemoSettings.h"

namespace demo {

// Fills the placeholders of a fixture file as it is served: "{{now:FORMAT}}" is the local time
// in strftime's FORMAT, "{{setting:Key}}" the text of a setting. A placeholder it does not
// know stays as written.
class FixtureTemplate {
public:
    static bool hasPlaceholders(const std::string& text);
    static std::string render(const std::string& text, const DemoSettings& settings, std::time_t now);
};

}  // namespace demo
