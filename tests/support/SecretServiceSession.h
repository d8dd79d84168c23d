#pragma once

#include <string>

namespace testsupport {

// True inside tests/support/with-secret-service, which starts a private session bus
// and keyring daemon. Tests that store keychain items skip themselves outside it, so
// that they never touch the user's own keyring.
bool insidePrivateSecretService();

// True where the test was started on purpose with no Secret Service at all (a bus
// address where nothing listens).
bool withoutAnySecretService();

// Every regular file below the folder whose bytes contain the text.
std::string filesContaining(const std::string& folder, const std::string& text);

}  // namespace testsupport
