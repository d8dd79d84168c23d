#pragma once

#include "insurance-and-pension/InsuranceOnDamageViewController.h"

// The on-damage page on a cancelled journey.
class CancellationViewController : public InsuranceOnDamageViewController {
public:
    CancellationViewController();
    std::string className() const override { return "CancellationViewController"; }
};
