/*
 * Chooses the lost-property texts and the damage-insurance call button at construction, before the
 * view loads.
 */
#include "insurance-and-pension/LostStolenViewController.h"

LostStolenViewController::LostStolenViewController() { setPage("LostStolenPropertyHTMLKey", "LostStolenPropertyKey", kCallDamageInsurance); }
