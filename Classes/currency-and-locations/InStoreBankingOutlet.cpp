#include "InStoreBankingOutlet.h"

#include "LocationLocalization.h"

std::shared_ptr<InStoreBankingOutlet> InStoreBankingOutlet::locationFromDictionary(const Record& record) {
    return std::make_shared<InStoreBankingOutlet>(record);
}

std::optional<std::string> InStoreBankingOutlet::subtitle() const {
    return LocationLocalization::text("MapDetailTitleInStore");
}

std::string InStoreBankingOutlet::typeName() const { return LocationLocalization::text("MapDetailTitleInStore"); }
