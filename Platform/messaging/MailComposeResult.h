/*
 * The four ways a mail composer can end, with fixed numbers.
 */
#pragma once

namespace messaging {

enum class MailComposeResult { Cancelled = 0, Saved = 1, Sent = 2, Failed = 3 };

}  // namespace messaging
