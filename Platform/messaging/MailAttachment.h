#pragma once

#include <string>

#include "core/Value.h"

namespace messaging {

// One file attached to a mail: its bytes, MIME type and file name.
struct MailAttachment {
    core::Data data;
    std::string mimeType;
    std::string fileName;
};

}  // namespace messaging
