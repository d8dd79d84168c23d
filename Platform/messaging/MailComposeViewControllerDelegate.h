/*
 * Declares the callback by which a mail composer hands its result to a delegate.
 */
#pragma once

#include <optional>

#include "core/Error.h"
#include "messaging/MailComposeResult.h"

namespace messaging {

// A forward declaration is enough for the reference below, and it avoids a circle, as the
// composer's header includes this one.
class MailComposeViewController;

class MailComposeViewControllerDelegate {
public:
    virtual ~MailComposeViewControllerDelegate() = default;
    // The delegate dismisses the composer.
    virtual void mailComposeControllerDidFinishWithResult(MailComposeViewController& controller,
                                                          MailComposeResult result,
                                                          const std::optional<core::Error>& error) = 0;
};

}  // namespace messaging
