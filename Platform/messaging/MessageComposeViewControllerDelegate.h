/*
 * Declares the callback by which a text-message composer hands its result to a delegate.
 */
#pragma once

#include "messaging/MessageComposeResult.h"

namespace messaging {

// Declared here instead of included, because the composer's header includes this one.
class MessageComposeViewController;

class MessageComposeViewControllerDelegate {
public:
    virtual ~MessageComposeViewControllerDelegate() = default;
    // The presenter dismisses the composer here.
    virtual void messageComposeViewControllerDidFinishWithResult(MessageComposeViewController& controller,
                                                                 MessageComposeResult result) = 0;
};

}  // namespace messaging
