#pragma once

class AISMSBankTableViewCell;

// Hears when a form row's field is about to begin or end editing.
class AISMSBankTableViewCellDelegate {
public:
    virtual ~AISMSBankTableViewCellDelegate() = default;
    virtual void bankTableViewCellWillShowKeyboard(AISMSBankTableViewCell& cell) = 0;
    virtual void bankTableViewCellWillHideKeyboard(AISMSBankTableViewCell& cell) = 0;
};
