#pragma once

// A control that follows the Facebook sign-in state (the login buttons).
class BizFacebookStatusListener {
public:
    virtual ~BizFacebookStatusListener() = default;
    virtual void connectedStatusWasChanged() = 0;
};
