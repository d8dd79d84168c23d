#pragma once

// The owner of an in-app web page.
class AIWebViewControllerDelegate {
public:
    virtual ~AIWebViewControllerDelegate() = default;
    virtual void popViewController() {}
};
