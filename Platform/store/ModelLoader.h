#pragma once

#include <memory>
#include <string>

#include "core/Result.h"
#include "store/ManagedObjectModel.h"

namespace store {

// Reads object models in our JSON form. A versioned model is a folder "<Name>.model/" with
// one JSON file per version; the highest "version" is the current model and the others are
// the versions a store can be migrated from.
//
// One version file:
//   { "version": 2,
//     "entities": [
//       { "name": "Office", "class": "Office", "parent": "Place", "abstract": false,
//         "renamingIdentifier": "OldOffice", "migrationPolicy": "OfficePolicy",
//         "attributes": [ { "name": "title", "type": "string", "optional": true,
//                           "default": "", "indexed": true, "transient": false,
//                           "renamingIdentifier": "name", "valueTransformer": "" } ],
//         "relationships": [ { "name": "rates", "destination": "Rate", "inverse": "office",
//                              "toMany": true, "ordered": false, "optional": true,
//                              "deleteRule": "cascade", "renamingIdentifier": "" } ] } ] }
// Types: string, integer16, integer32, integer64, boolean, double, decimal (kept exactly;
// give its default as a string), date (default in seconds since 1970), binary, transformable.
// Delete rules: nullify (the default), cascade, deny. Unknown keys are errors.
// MODEL_FORMAT.md next to this file describes the format in full.
class ModelLoader {
public:
    // The versions in a "<Name>.model" folder; an error when the folder, a file or a model
    // in it is not valid.
    static core::Result<std::shared_ptr<const ManagedObjectModel>> loadFolder(const std::string& folderPath);
    // One version from its JSON text.
    static core::Result<std::shared_ptr<ManagedObjectModel>> loadVersion(const std::string& name, const std::string& json);
};

}  // namespace store
