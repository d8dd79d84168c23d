#pragma once

#include <cstdint>
#include <memory>

#include "assistance/APAssistanceRecord.h"

// Hears how the requests of a BizAssistance end. Every operation is optional; the two
// failure reports say whether they are answered, since an unanswered failure is logged.
class BizAssistanceDelegate {
public:
    virtual ~BizAssistanceDelegate() = default;

    // The record that was sent.
    virtual void didFailRegisteringRecord(const std::shared_ptr<APAssistanceRecord>&) {}
    virtual bool implementsDidFailRegisteringRecord() const { return false; }
    // The record the partner returned.
    virtual void didFinishRegisteringRecord(const std::shared_ptr<APAssistanceRecord>&) {}
    // The order number that was asked for.
    virtual void didFailFetchingRecordWithID(std::int32_t) {}
    virtual bool implementsDidFailFetchingRecordWithID() const { return false; }
    virtual void didFinishFetchingRecord(const std::shared_ptr<APAssistanceRecord>&) {}
};
