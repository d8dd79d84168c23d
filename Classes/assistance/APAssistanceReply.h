#pragma once

#include <memory>
#include <optional>

#include "assistance/APAssistanceRecord.h"
#include "assistance/APAssistanceRecords.h"
#include "core/Error.h"

// What one service request reports: the registered record, the fetched list, an error, or
// none of them after a SOAP fault.
struct APAssistanceReply {
    std::shared_ptr<APAssistanceRecord> record;    // "RegistrerOppdrag"
    std::shared_ptr<APAssistanceRecords> records;  // "HentOppdrag"
    std::optional<core::Error> error;

    bool isFault() const { return !record && !records && !error; }
};
