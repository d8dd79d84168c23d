/*
 * The three ways a text-message composer can end, numbered from 0.
 */
#pragma once

namespace messaging {

enum class MessageComposeResult { Cancelled = 0, Sent = 1, Failed = 2 };

}  // namespace messaging
