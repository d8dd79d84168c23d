/*
 * Builds the formatter and its lock together on first use, thread-safely.
 */
#include "VuzoRed/NSDateFormatterExtension.h"

NSDateFormatterExtension::SharedFormatter& NSDateFormatterExtension::sharedFormatter() {
    static SharedFormatter shared;
    return shared;
}
