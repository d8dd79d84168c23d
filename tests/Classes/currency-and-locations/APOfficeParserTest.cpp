#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "currency-and-locations/APOfficeParser.h"
#include "core/Log.h"

namespace {

TEST(APOfficeParser, OpeningTimeTexts) {
    const std::vector<std::pair<std::string, std::string>> cleaned = {
        {"Man-fre 9-16;<br>Tor 9-18", "Man-fre 9-16\nTor 9-18"},
        {"Man-fre 9-16<BR> Tor 9-18", "Man-fre 9-16\nTor 9-18"},
        {"Man-fre 9-16 Sommertid: 9-15", "Man-fre 9-16"},
        {"Man-fre 9-16 Vil du m\xC3\xB8te oss? \xC3\x98nsker du", "Man-fre 9-16 Vil du m\xC3\xB8te oss?"},
        {"<b>Man-fre</b> 9-16", "Man-fre 9-16"},
    };
    for (const auto& [text, expected] : cleaned) EXPECT_EQ(APOfficeParser::parseOpenTimeFromText(text), expected);

    const std::vector<std::pair<std::string, std::string>> keys = {
        {"Bank 7", "OpeningTime7"}, {"Bank 1", "OpeningTime1"}, {"Bank 21", "OpeningTime21"},
        {"Bank 22", "Bank 22"},     {"Bank 0", "Bank 0"},       {"Bank x", "Bank x"},
        {"bank 7", "bank 7"},       {"9-16", "9-16"},
    };
    for (const auto& [text, expected] : keys) EXPECT_EQ(APOfficeParser::getOpentimeFromString(text), expected);
}

TEST(APOfficeParser, ParseReportsFailure) {
    auto parser = std::make_shared<APOfficeParser>();
    EXPECT_TRUE(parser->boolByParsingData("<FC><F><A idref-to-at=\"x2\" value=\"Kontor\"/></F></FC>"));
    core::LogCapture log;
    EXPECT_FALSE(parser->boolByParsingData("<FC><F>"));
    EXPECT_TRUE(log.contains("APOfficeParser: Unable to parse data. (Error code "));
}

}  // namespace
