#pragma once

#include "core/Object.h"

namespace core {

class KeyedArchiver;
class KeyedUnarchiver;

// An object that keyed archives can hold: it writes its state under string keys and
// reads it back into a fresh instance made by ArchivableRegistry from its class name.
class Archivable : public Object {
public:
    virtual void encode(KeyedArchiver& coder) const = 0;
    // Fills this fresh instance from the coder. Answer false to refuse the archive
    // (it then decodes to an error as a whole). A reference back to an object still
    // being decoded (a cycle) is read with decodeWeakObject and arrives before that
    // object's own decode has finished; read strongly, it refuses the archive.
    virtual bool decode(KeyedUnarchiver& coder) = 0;
};

}  // namespace core
