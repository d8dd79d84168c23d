/*
 * Holds one assistance order as plain optional values and can turn it into XML or a keyed archive
 * and back. The setters store what they are given; checking and conversion happen where a node, a
 * text or an archive is read. The serialized XML is also the record's identity: equality compares
 * it and the hash is taken from it, so a property that is not serialized would count in neither.
 * The status is kept as the service's text and interpreted on request.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/Archivable.h"
#include "core/Date.h"
#include "core/Decimal.h"
#include "xml/Node.h"

// One roadside-assistance order as the partner's service sends and receives it, and as the
// phone keeps it. An empty property is none; a new record has every property empty and
// assistanceID 0.
class APAssistanceRecord : public core::Archivable {
public:
    static constexpr const char* kClassName = "APAssistanceRecord";
    // The element name serialize() uses when none is given, and so part of the text that equality
    // and the hash work on.
    static constexpr const char* kElementName = "IPhoneOppdragRekord";
    // The keyed-archive keys, in the order they are coded.
    static const std::vector<std::string>& archiveKeys();
    // Can be called repeatedly; only the first call registers.
    static void registerClass();

    // The numbers are not the stored form: the record keeps the status text, and these values are
    // worked out from it.
    enum Status { StatusUnknown = 0, StatusReceived = 1, StatusDispatched = 2, StatusCancelled = 3 };

    APAssistanceRecord() = default;
    // A record read from a result element; none without a node.
    static std::shared_ptr<APAssistanceRecord> newWithNode(const std::optional<xml::Node>& node);
    // Takes each value from an attribute of the node or else from an element at any depth below
    // it. The node's own name is not checked.
    explicit APAssistanceRecord(const xml::Node& node);

    // A fetch sends an order number only from 1 upwards; 0 or less goes out as nil, meaning no
    // particular order.
    std::int32_t assistanceID() const { return assistanceID_; }
    void setAssistanceID(std::int32_t value) { assistanceID_ = value; }
    const std::optional<std::string>& language() const { return language_; }
    // As with the other optional properties, passing none clears the value, and its element then
    // disappears from the XML. An empty string is a value and keeps its element.
    void setLanguage(std::optional<std::string> value) { language_ = std::move(value); }
    const std::optional<std::string>& recordSource() const { return recordSource_; }
    void setRecordSource(std::optional<std::string> value) { recordSource_ = std::move(value); }
    const std::optional<std::string>& carRegistrationNumber() const { return carRegistrationNumber_; }
    void setCarRegistrationNumber(std::optional<std::string> value) { carRegistrationNumber_ = std::move(value); }
    const std::optional<std::string>& personName() const { return personName_; }
    void setPersonName(std::optional<std::string> value) { personName_ = std::move(value); }
    const std::optional<std::string>& personPhoneNumber() const { return personPhoneNumber_; }
    void setPersonPhoneNumber(std::optional<std::string> value) { personPhoneNumber_ = std::move(value); }
    const std::optional<std::string>& personPhoneID() const { return personPhoneID_; }
    void setPersonPhoneID(std::optional<std::string> value) { personPhoneID_ = std::move(value); }
    const std::optional<core::Date>& accidentDate() const { return accidentDate_; }
    // Written to XML through dateText, to the millisecond, so two dates that differ by less make
    // equal records.
    void setAccidentDate(std::optional<core::Date> value) { accidentDate_ = std::move(value); }
    const std::optional<std::string>& accidentAddress() const { return accidentAddress_; }
    void setAccidentAddress(std::optional<std::string> value) { accidentAddress_ = std::move(value); }
    const std::optional<std::string>& accidentPlace() const { return accidentPlace_; }
    void setAccidentPlace(std::optional<std::string> value) { accidentPlace_ = std::move(value); }
    const std::optional<core::Decimal>& accidentLatitude() const { return accidentLatitude_; }
    // Stored as given: the NaN filter applies when a node is read, not here, and the same goes for
    // the longitude.
    void setAccidentLatitude(std::optional<core::Decimal> value) { accidentLatitude_ = std::move(value); }
    const std::optional<core::Decimal>& accidentLongitude() const { return accidentLongitude_; }
    void setAccidentLongitude(std::optional<core::Decimal> value) { accidentLongitude_ = std::move(value); }
    const std::optional<std::string>& accidentType() const { return accidentType_; }
    void setAccidentType(std::optional<std::string> value) { accidentType_ = std::move(value); }
    const std::optional<std::string>& assistanceInformationTitle() const { return assistanceInformationTitle_; }
    void setAssistanceInformationTitle(std::optional<std::string> value) { assistanceInformationTitle_ = std::move(value); }
    const std::optional<std::string>& assistanceInformationStatus() const { return assistanceInformationStatus_; }
    void setAssistanceInformationStatus(std::optional<std::string> value) { assistanceInformationStatus_ = std::move(value); }
    const std::optional<std::string>& assistanceInformationDetails() const { return assistanceInformationDetails_; }
    void setAssistanceInformationDetails(std::optional<std::string> value) { assistanceInformationDetails_ = std::move(value); }
    const std::optional<std::string>& assistanceStatus() const { return assistanceStatus_; }
    // Setting the text changes what assistanceRecordStatus() returns at once, as nothing is
    // cached.
    void setAssistanceStatus(std::optional<std::string> value) { assistanceStatus_ = std::move(value); }

    // From assistanceStatus, compared exactly ("Mottatt", "Formidlet", "Avbestilt").
    Status assistanceRecordStatus() const;

    // The record as one element of that name, its child elements alone, or the element
    // "IPhoneOppdragRekord".
    std::string serialize(const std::string& elementName) const;
    // The form behind both operator== and hash().
    std::string serialize() const { return serialize(kElementName); }
    // For callers that supply the outer element themselves, as the service does with its "impRec"
    // parameter.
    std::string serializeElements() const;

    // "Skadetidspunkt" text: the phone's time zone, no zone designator.
    static std::string dateText(core::Date date);
    // Also a bare day ("2013-06-03") and a time without milliseconds; none for anything else.
    static std::optional<core::Date> dateFromText(const std::string& text);

    // The class name only: a record holds personal details.
    std::string className() const override { return kClassName; }
    // Leaves out properties that are none; the order number is written every time.
    void encode(core::KeyedArchiver& coder) const override;
    // Replaces all properties and returns true even when keys are missing, so true does not mean
    // that the archive was complete.
    bool decode(core::KeyedUnarchiver& coder) override;

    // Equal when their serialized forms are; the hash agrees.
    bool operator==(const APAssistanceRecord& other) const { return serialize() == other.serialize(); }
    // Depends on values the setters can change: a record altered while it is a key in a hashed
    // container may no longer be found there.
    std::size_t hash() const;

private:
    // Gives the table access to the private members below. A new property needs a row there and a
    // key in archiveKeys(); without the row it would be missing from XML, equality and hash.
    friend struct APAssistanceRecordFields;

    // Not optional, unlike the rest: 0 stands for no number, and also for one that could not be
    // read.
    std::int32_t assistanceID_ = 0;
    std::optional<std::string> language_;
    std::optional<std::string> recordSource_;
    std::optional<std::string> carRegistrationNumber_;
    std::optional<std::string> personName_;
    std::optional<std::string> personPhoneNumber_;
    std::optional<std::string> personPhoneID_;
    // None also when the received text did not parse as a date.
    std::optional<core::Date> accidentDate_;
    std::optional<std::string> accidentAddress_;
    std::optional<std::string> accidentPlace_;
    std::optional<core::Decimal> accidentLatitude_;
    std::optional<core::Decimal> accidentLongitude_;
    std::optional<std::string> accidentType_;
    std::optional<std::string> assistanceInformationTitle_;
    std::optional<std::string> assistanceInformationStatus_;
    std::optional<std::string> assistanceInformationDetails_;
    // Kept as text, so a status the enum does not know still survives serializing and archiving.
    std::optional<std::string> assistanceStatus_;
};

// Lets records serve as keys in the standard unordered containers, which pair this hash with
// operator==.
template <>
struct std::hash<APAssistanceRecord> {
    std::size_t operator()(const APAssistanceRecord& record) const { return record.hash(); }
};
