/*
 * Builds an sms link by escaping each recipient separately and joining them with plain commas, so
 * a comma inside a recipient cannot pass for a separator.
 */
#include "messaging/SMSLink.h"

#include "core/PercentEscaping.h"

namespace messaging {

namespace {

std::string escapedRecipient(const std::string& recipient) {
    std::string escaped = core::addPercentEscapes(recipient, core::PercentEscapeSet::IllegalAndReserved);
    // A "+" marks an international number and may stand as it is.
    std::string result;
    for (std::size_t i = 0; i < escaped.size(); ++i) {
        // "%2B47" becomes "+47": the extra 2 and the loop's own step pass over all three
        // characters.
        if (escaped.compare(i, 3, "%2B") == 0) {
            result.push_back('+');
            i += 2;
        } else {
            result.push_back(escaped[i]);
        }
    }
    return result;
}

}  // namespace

std::string smsLink(const std::vector<std::string>& recipients, const std::string& body) {
    std::string link = "sms:";
    for (std::size_t i = 0; i < recipients.size(); ++i) {
        if (i > 0) link.push_back(',');
        link += escapedRecipient(recipients[i]);
    }
    // An empty body leaves out the query altogether.
    if (!body.empty()) link += "?body=" + core::addPercentEscapes(body, core::PercentEscapeSet::IllegalAndReserved);
    return link;
}

}  // namespace messaging
