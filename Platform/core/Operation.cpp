/*
 * Runs main() unless cancelled; finished_ is set either way.
 */
#include "core/Operation.h"

namespace core {

void Operation::start() {
    if (!isCancelled()) {
        executing_ = true;
        main();
        executing_ = false;
    }
    finished_ = true;
}

}  // namespace core
