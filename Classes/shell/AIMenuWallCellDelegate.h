#pragma once

class AIAppletButton;

// Receives the taps on the tiles of one springboard page.
class AIMenuWallCellDelegate {
public:
    virtual ~AIMenuWallCellDelegate() = default;
    virtual void buttonTouchedUpInside(AIAppletButton& button) = 0;
};
