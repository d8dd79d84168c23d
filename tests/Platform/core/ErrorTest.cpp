/*
 * Builds errors by constructor, by make() and from an errno value, then checks the texts, the
 * equality and the stored fields. The description comes from the user info when a string is there,
 * and otherwise from domain and code.
 */
#include <gtest/gtest.h>

#include <cerrno>

#include "core/Error.h"

using core::Error;
using core::Value;

TEST(Error, DescribesItselfFromUserInfoOrDomainAndCode) {
    Error plain("core.Example", 7);
    EXPECT_EQ(plain.localizedDescription(), "The operation couldn't be completed. (core.Example error 7.)");
    EXPECT_EQ(plain.description(),
              "Error Domain=core.Example Code=7 \"The operation couldn't be completed. (core.Example error 7.)\"");

    Error described("core.Example", -1, {{Error::kLocalizedDescriptionKey, Value("Nothing to show")}});
    EXPECT_EQ(described.localizedDescription(), "Nothing to show");
    EXPECT_EQ(described.description(), "Error Domain=core.Example Code=-1 \"Nothing to show\"");
    // Equality goes by content: two separately built errors with the same domain, code and text
    // match.
    EXPECT_EQ(described, Error::make("core.Example", -1, "Nothing to show"));
    EXPECT_NE(described, plain);

    // A description that is not a string does not count.
    Error odd("core.Example", 1, {{Error::kLocalizedDescriptionKey, Value(3)}});
    EXPECT_EQ(odd.localizedDescription(), "The operation couldn't be completed. (core.Example error 1.)");

    // The text joins the caller's words and the system's message for the code with a colon; the
    // path stays out of it and is kept in the user info.
    Error posix = Error::posix(ENOENT, "cannot open", "/x/y");
    EXPECT_EQ(posix.domain(), Error::kPOSIXDomain);
    EXPECT_EQ(posix.code(), ENOENT);
    EXPECT_EQ(posix.localizedDescription(), "cannot open: No such file or directory");
    EXPECT_EQ(posix.userInfo().at(Error::kFilePathKey), Value("/x/y"));
}
