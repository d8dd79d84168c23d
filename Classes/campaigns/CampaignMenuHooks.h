#pragma once

// Makes the card area, its cards and the e-invoice badge known by class name and connects
// them to the menu. Called once at start-up.
class CampaignMenuHooks {
public:
    static void install();
};
