/*
 * Configures the inherited on-damage page once, at construction, through setPage().
 */
#include "insurance-and-pension/AccidentSicknessViewController.h"

AccidentSicknessViewController::AccidentSicknessViewController() { setPage("AccidentSicknessHTMLKey", "AccidentSicknessKey", kCallSOSInternational); }
