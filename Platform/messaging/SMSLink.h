#pragma once

#include <string>
#include <vector>

namespace messaging {

// The "sms:" link for recipients and a body: "sms:+4791234567,%2012?body=Hi%20there".
// Recipients keep a leading "+" and have blanks, commas and other reserved characters
// escaped; the body is escaped as one query value.
std::string smsLink(const std::vector<std::string>& recipients, const std::string& body);

}  // namespace messaging
