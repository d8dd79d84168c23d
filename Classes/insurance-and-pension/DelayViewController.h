#pragma once

#include "insurance-and-pension/InsuranceOnDamageViewController.h"

// The on-damage page on delayed travel or luggage.
class DelayViewController : public InsuranceOnDamageViewController {
public:
    DelayViewController();
    std::string className() const override { return "DelayViewController"; }
};
