/*
 * Calls into both high and low directly: 2 + 1 gives 3.
 */
#include "high/High.h"
#include "low/Low.h"

int unlinkedValue() { return highValue() + lowValue(); }
