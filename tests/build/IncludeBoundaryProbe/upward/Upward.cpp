/*
 * Passes highValue() on unchanged, so it gives 2 and includes only high.
 */
#include "high/High.h"

int upwardValue() { return highValue(); }
