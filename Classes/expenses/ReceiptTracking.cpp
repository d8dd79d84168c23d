/*
 * Finds the tracking values for the last component of a path in a fixed table, and sends events
 * whose path is joined from a main path and an end.
 */
#include "expenses/ReceiptTracking.h"

#include <map>

#include "VuzoRed/RozUviDuzure.h"

ReceiptTracking ReceiptTracking::forLastPathComponent(const std::string& component) {
    // Built once, on the first call. Keys match only as a whole and with the same case.
    static const std::map<std::string, ReceiptTracking> table = {
        {"ReceiptGalleryViewControllerReceiptsInTag", {"/Kvitteringer/KategoriVisning/Kvittering", "KategoriVisning"}},
        {"ReceiptGalleryViewControllerReceiptsInAll", {"/Kvitteringer/Alle/Kvittering", "Alle"}},
        {"ReceiptGalleryViewControllerTagsNew", {"/Kvitteringer/NyKvittering", "NyKvittering"}},
        {"ReceiptGalleryViewControllerReceiptsInTagNew", {"/Kvitteringer/KategoriVisning/NyKvittering", "KategoriVisning"}},
        {"ReceiptGalleryViewControllerReceiptsInAllNew", {"/Kvitteringer/Alle/NyKvittering", "Alle"}},
    };
    const auto found = table.find(component);
    // An unknown component is no error: it gives a default-constructed value.
    return found == table.end() ? ReceiptTracking{} : found->second;
}

std::string ReceiptTracking::lastPathComponent(const std::string& path) {
    const auto slash = path.rfind('/');
    // "a/b" gives "b", "a/" gives an empty string, and a path without a slash comes back whole.
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void ReceiptTracking::send(int kind, const std::string& mainPath, const std::string& end, const std::string& title) {
    RozUviDuzure::sharedInstance()->sendEventWithType(kind, RozUviDuzure::webTrendPathMainPath(mainPath, "", end), title,
                                                      kAppletName);
}
