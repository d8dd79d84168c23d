#pragma once

class AIAppletButton;

// Receives the taps on the springboard's tiles.
class AISpringBoardDelegate {
public:
    virtual ~AISpringBoardDelegate() = default;
    virtual void didStartApplet(AIAppletButton& button) = 0;
};
