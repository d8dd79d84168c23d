#pragma once

class RMPicker;

// Told when the user taps "Done"; it reads the selection through the picker's accessors.
class RMPickerDelegate {
public:
    virtual ~RMPickerDelegate() = default;
    virtual void pickerDone(RMPicker& picker) = 0;
};
