#pragma once

// Told the positions of the two wheels' centre rows, counted from 0 in the currency list; -1
// for a wheel pulled beyond its top.
class AIPickerTableViewDelegate {
public:
    virtual ~AIPickerTableViewDelegate() = default;
    virtual void didChangeSelectedValueIndex1(int index1, int index2) = 0;
};
