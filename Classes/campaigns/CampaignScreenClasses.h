#pragma once

// Makes the card views known by class name to interface files. Safe to call more than once.
class CampaignScreenClasses {
public:
    static void registerAll();
};
