#pragma once

#include <libxml/xmlerror.h>

namespace xml {

// While it lives, libxml2 messages that reach no parser context (encoding
// errors, for one) are dropped instead of printed on this thread.
class QuietErrors {
public:
    QuietErrors();
    ~QuietErrors();
    QuietErrors(const QuietErrors&) = delete;
    QuietErrors& operator=(const QuietErrors&) = delete;

private:
    xmlGenericErrorFunc previous_;
    void* previousContext_;
};

}  // namespace xml
