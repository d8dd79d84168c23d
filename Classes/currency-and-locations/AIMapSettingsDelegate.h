#pragma once

class AIMapSettingsDelegate {
public:
    virtual ~AIMapSettingsDelegate() = default;
    // 0 map, 1 satellite, 2 hybrid, 3 list.
    virtual void didChangeMapTypeTo(int mapType) = 0;
};
