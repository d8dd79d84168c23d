#pragma once

#include <optional>
#include <string>
#include <vector>

// The tracking parts the person screens read from a navigation path.
class PersonTrackingPath {
public:
    // The leading "/" is the first component: "/a/b" gives "/", "a", "b".
    static std::vector<std::string> components(const std::optional<std::string>& navigationPath);
    // The settlement prefix of the third component ("" for others); the new-settlement path
    // also names its page.
    static std::string settlementPrefix(const std::vector<std::string>& components, std::string& pageName);
};
