#pragma once

#include "insurance-and-pension/InsuranceOnDamageViewController.h"

// The on-damage page on lost or stolen property.
class LostStolenViewController : public InsuranceOnDamageViewController {
public:
    LostStolenViewController();
    std::string className() const override { return "LostStolenViewController"; }
};
