#pragma once

namespace xml {

// The process-wide libxml2 set-up every parse in this folder relies on.
class SafeSettings {
public:
    // Initialises libxml2 and installs an external-entity loader that refuses
    // every request, once per process; cheap to call again.
    static void install();

    // Options for XML parses: no network, no entity substitution, no DTD
    // loading or validation, no XInclude, default size limits.
    static int xmlParseOptions();
    // The same for HTML parses.
    static int htmlParseOptions();
};

}  // namespace xml
