#include "TUVInsurance.h"

#include "LocationLocalization.h"

std::optional<std::string> TUVInsurance::subtitle() const {
    return LocationLocalization::text("MapDetailTitleInsurance");
}

std::string TUVInsurance::typeName() const { return LocationLocalization::text("MapDetailTitleInsurance"); }
