#pragma once

// Asked to close a base screen when its close button is pressed.
class AIBaseViewControllerDelegate {
public:
    virtual ~AIBaseViewControllerDelegate() = default;
    virtual void closeView() = 0;
};
