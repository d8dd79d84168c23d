/*
 * Configures the inherited on-damage page once, at construction, through setPage().
 */
#include "insurance-and-pension/CancellationViewController.h"

CancellationViewController::CancellationViewController() { setPage("CancellationHTMLKey", "CancellationKey", kCallDamageInsurance); }
