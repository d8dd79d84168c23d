#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/Date.h"
#include "core/Value.h"

// One seasonal entry of an XML feed's opening-hours table: a yearly period and up to
// three prepared lines, in the group named by its key.
class LegacyOpeningHours {
public:
    explicit LegacyOpeningHours(const core::Value::Dictionary& record);
    static std::shared_ptr<LegacyOpeningHours> openingHoursFromDictionary(const core::Value::Dictionary& record);

    const std::optional<std::string>& key() const { return key_; }
    unsigned periodBeginMonth() const { return periodBeginMonth_; }
    unsigned periodBeginDay() const { return periodBeginDay_; }
    unsigned periodEndMonth() const { return periodEndMonth_; }
    unsigned periodEndDay() const { return periodEndDay_; }
    const std::optional<std::string>& line1() const { return line1_; }
    const std::optional<std::string>& line2() const { return line2_; }
    const std::optional<std::string>& line3() const { return line3_; }

    bool isValidForDate(core::Date date) const;
    // Each line present, in order, each followed by a line break.
    std::string summary() const;

private:
    std::optional<std::string> key_;
    unsigned periodBeginMonth_ = 0;
    unsigned periodBeginDay_ = 0;
    unsigned periodEndMonth_ = 0;
    unsigned periodEndDay_ = 0;
    std::optional<std::string> line1_;
    std::optional<std::string> line2_;
    std::optional<std::string> line3_;
};
