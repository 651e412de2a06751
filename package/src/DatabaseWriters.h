#pragma once

#include "EdoGroupIndex.h"

#include <string>

namespace ikat {

class Model;

// Write the package databases into new temporary files. Each returns the file's path, or an
// empty path after recording the failure (error 1000) and deleting its file.
std::string writeModelDatabase(const Model &model, EdoGroupIndex &index);
std::string writeInfoDatabase(const Model &model, const EdoGroupIndex &index);

} // namespace ikat
