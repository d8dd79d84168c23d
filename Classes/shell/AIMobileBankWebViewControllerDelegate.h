#pragma once

// The owner of the mobile-bank web page; closes it.
class AIMobileBankWebViewControllerDelegate {
public:
    virtual ~AIMobileBankWebViewControllerDelegate() = default;
    virtual void popMobileBankViewController() = 0;
};
