#pragma once

#include <optional>

#include "core/Value.h"

// Turns a downloaded body into objects; runs on the parse thread. Every operation is
// optional: a parser overrides at least one and answers true from its implements query.
// The driver asks them in the order array, bool, object and uses the first implemented.
class APParserDelegate {
public:
    virtual ~APParserDelegate() = default;

    // An object, or nullopt for failure.
    virtual std::optional<core::Value> parseData(const core::Data& /*data*/) { return std::nullopt; }
    // An array, or nullopt for failure.
    virtual std::optional<core::Value::Array> arrayByParsingData(const core::Data& /*data*/) { return std::nullopt; }
    // True for success; the parser keeps its results in its own store.
    virtual bool boolByParsingData(const core::Data& /*data*/) { return false; }

    virtual bool implementsParseData() const { return false; }
    virtual bool implementsArrayByParsingData() const { return false; }
    virtual bool implementsBoolByParsingData() const { return false; }
};
