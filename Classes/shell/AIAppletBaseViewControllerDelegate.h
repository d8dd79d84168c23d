#pragma once

// The owner of a running applet.
class AIAppletBaseViewControllerDelegate {
public:
    virtual ~AIAppletBaseViewControllerDelegate() = default;
    virtual void closeApplet() = 0;
};
