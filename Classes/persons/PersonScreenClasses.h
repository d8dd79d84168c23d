#pragma once

// Makes the person screens and controls known by class name (interface files, the registry).
class PersonScreenClasses {
public:
    static void registerAll();
};
