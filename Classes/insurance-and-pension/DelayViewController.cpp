/*
 * Chooses the delay texts and the damage-insurance call button at construction, before the view
 * loads.
 */
#include "insurance-and-pension/DelayViewController.h"

DelayViewController::DelayViewController() { setPage("DelayHTMLKey", "DelayKey", kCallDamageInsurance); }
