/*
 * Checks two text functions of the article screens with tables of cases: one makes a list row's
 * line from an optional date and a description, the other makes a search address from a template
 * and typed text. A table row becomes a test under its own name, so a failure tells which input
 * broke. The dates shown depend on the time zone, which the fixture sets before a row is made.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "articles/ArticleRowText.h"
#include "articles/ArticleSearchURL.h"

namespace {

struct RowCase {
    const char* name;
    std::optional<double> published;  // seconds since 1970, UTC
    const char* description;
    const char* text;
    // Ten covers a date such as 30.12.2013 without the " - " that follows it; a row without a date
    // has 0.
    std::size_t boldLength;
};

class ArticleRowTextTable : public ::testing::TestWithParam<RowCase> {
protected:
    // The expected dates are days in Oslo, so the zone of the machine that runs the tests must not
    // decide them.
    void SetUp() override { setenv("TZ", "Europe/Oslo", 1); }
};

TEST_P(ArticleRowTextTable, PrefixesTheDateAndDecodesEntities) {
    const auto& c = GetParam();
    std::optional<core::Date> date;
    if (c.published) date = core::Date(*c.published);
    auto row = ArticleRowText::make(date, c.description);
    EXPECT_EQ(row.text, c.text);
    EXPECT_EQ(row.boldLength, c.boldLength);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ArticleRowTextTable,
    ::testing::Values(
        // 30 December 2013 lies in week 1 of 2014: the calendar year is shown.
        RowCase{"CalendarYearNotWeekYear", 1388404800, "Sparetips", "30.12.2013 - Sparetips", 10},
        RowCase{"EntitiesDecoded", 1388404800, "Renter &amp; l&aring;n &#8211; nytt",
                "30.12.2013 - Renter & l\xC3\xA5n \xE2\x80\x93 nytt", 10},
        // 23:30 UTC on 31 May is 1 June in Oslo.
        RowCase{"DeviceTimeZone", 1243812600, "Mai", "01.06.2009 - Mai", 10},
        RowCase{"NoDateNoPrefix", std::nullopt, "Uten dato", "Uten dato", 0}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

struct SearchCase {
    const char* name;
    const char* searchTemplate;
    const char* typed;
    // Empty when the template has no %@ for the text to go into.
    std::optional<std::string> address;
};

class ArticleSearchURLTable : public ::testing::TestWithParam<SearchCase> {};

TEST_P(ArticleSearchURLTable, PutsTheTypedTextInAsOneValue) {
    EXPECT_EQ(articleSearchURL(GetParam().searchTemplate, GetParam().typed), GetParam().address);
}

// Typed text stays one value because reserved characters are escaped too: "a&feed=categories"
// becomes a%26feed%3Dcategories and adds no parameter. A %@ in the typed text is plain text as
// well and ends up as %25%40.
INSTANTIATE_TEST_SUITE_P(
    Searches, ArticleSearchURLTable,
    ::testing::Values(
        SearchCase{"BlankIsEscaped", "https://a.example/sok?feed=rss&q=%@", "bolig lan",
                   "https://a.example/sok?feed=rss&q=bolig%20lan"},
        SearchCase{"AmpersandAndEqualsCannotAddParameters", "https://a.example/sok?q=%@&lang=nb", "a&feed=categories",
                   "https://a.example/sok?q=a%26feed%3Dcategories&lang=nb"},
        SearchCase{"ReservedCharactersEscaped", "https://a.example/sok?q=%@", "1/2?#+",
                   "https://a.example/sok?q=1%2F2%3F%23%2B"},
        SearchCase{"PercentInTextIsNoDirective", "https://a.example/sok?q=%@", "%@ 100%", "https://a.example/sok?q=%25%40%20100%25"},
        SearchCase{"NonAsciiAsUTF8", "https://a.example/sok?q=%@", "s\xC3\xB8k", "https://a.example/sok?q=s%C3%B8k"},
        SearchCase{"TemplateWithoutMarker", "https://a.example/sok", "x", std::nullopt}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
