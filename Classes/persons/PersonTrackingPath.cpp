/*
 * Cuts a navigation path at its slashes and tells settlement screens apart by the part at index 2.
 */
#include "persons/PersonTrackingPath.h"

#include "core/Substrings.h"

std::vector<std::string> PersonTrackingPath::components(const std::optional<std::string>& navigationPath) {
    std::vector<std::string> parts;
    if (!navigationPath) return parts;
    // Splitting loses the slashes, so a leading one is put back; empty pieces are skipped:
    // "/a//b/" gives "/", "a", "b".
    if (!navigationPath->empty() && navigationPath->front() == '/') parts.push_back("/");
    for (auto& piece : core::split(*navigationPath, "/"))
        if (!piece.empty()) parts.push_back(piece);
    return parts;
}

// pageName keeps its value except on the new-settlement path.
std::string PersonTrackingPath::settlementPrefix(const std::vector<std::string>& components, std::string& pageName) {
    if (components.size() < 3) return {};
    if (components[2] == "SettlementListViewControllerNew") {
        pageName = "Nytt oppgjør";
        return "/VurIrorevuze/Nytt oppgjoer";
    }
    if (components[2] == "SettlementListViewControllerEdit") return "/VurIrorevuze";
    return {};
}
