/*
 * Declares lowValue() and includes nothing, so it depends on no other header.
 */
#pragma once

int lowValue();
