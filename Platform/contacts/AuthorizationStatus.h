/*
 * Three permission states, so that unanswered stays distinct from refused.
 */
#pragma once

namespace contacts {

enum class AuthorizationStatus { NotDetermined, Denied, Authorized };

}  // namespace contacts
