/*
 * Supplies the constant 1 that highValue() and unlinkedValue() build on.
 */
#include "low/Low.h"

int lowValue() { return 1; }
