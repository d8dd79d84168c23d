#include "SolvraProperty.h"

#include "LocationLocalization.h"
#include "LocationRecordValue.h"

SolvraProperty::SolvraProperty(const Record& record)
    : ServiceLocation(record),
      phoneNumber_(LocationRecordValue::text(record, "TELEFON")),
      faxNumber_(LocationRecordValue::text(record, "TELEFAX")) {}

std::shared_ptr<SolvraProperty> SolvraProperty::locationFromDictionary(const Record& record) {
    return std::make_shared<SolvraProperty>(record);
}

std::optional<std::string> SolvraProperty::subtitle() const {
    return LocationLocalization::text("MapDetailTitleProperty");
}

std::string SolvraProperty::typeName() const { return LocationLocalization::text("MapDetailTitleProperty"); }
