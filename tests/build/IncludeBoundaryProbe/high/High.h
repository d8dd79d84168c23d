/*
 * Declares highValue() without including low, whose use stays in the source file.
 */
#pragma once

int highValue();
