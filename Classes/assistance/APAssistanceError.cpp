/*
 * Builds an error in the assistance domain from code and detail.
 */
#include "assistance/APAssistanceError.h"

core::Error APAssistanceError::make(Code code, const std::string& detail) {
    return core::Error::make(kDomain, code, detail);
}
