#pragma once

#include "EdoGroupIndex.h"

#include <string>

namespace ikat {

class Model;

// Write the package databases into new temporary files. Each returns the file's path, or an
// empty path after recording the failure (error 1000) and deleting its file.
std::string writeModelDatabase(const Model &model);
std::string writeInfoDatabase(const Model &model, const EdoGroupIndex &index);
// The model's EDOs grouped by source file, floor and trade.
EdoGroupIndex groupEdos(const Model &model);

} // namespace ikat
