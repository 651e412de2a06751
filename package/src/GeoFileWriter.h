#pragma once

#include "EdoGroupIndex.h"

#include <map>
#include <string>

namespace ikat {

class Model;

// Writes one package geo file per source file of the index into temporary files, entering each
// path into geoFiles (by source file id) before writing it. False with the last error set on
// the first failure; files already made stay listed for the caller to delete.
bool writeGeoFiles(Model &model, const EdoGroupIndex &index,
                   std::map<uint64_t, std::string> &geoFiles);

} // namespace ikat
