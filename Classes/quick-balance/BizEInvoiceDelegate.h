#pragma once

// The menu screen: hears when the e-invoice count or the quick-balance state changed.
class BizEInvoiceDelegate {
public:
    virtual ~BizEInvoiceDelegate() = default;
    virtual void updatedEInvoiceCount() = 0;
};
