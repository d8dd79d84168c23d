#pragma once

#include "insurance-and-pension/InsuranceOnDamageViewController.h"

// The on-damage page on accident and sickness abroad.
class AccidentSicknessViewController : public InsuranceOnDamageViewController {
public:
    AccidentSicknessViewController();
    std::string className() const override { return "AccidentSicknessViewController"; }
};
