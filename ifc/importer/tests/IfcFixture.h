// Small IFC documents written in the tests, loaded through the engine as the plug-in loads them.
#pragma once

#include "document/GIfcDocument.h"

#include <memory>
#include <string>

namespace IfcFixture {

// A whole exchange file around the DATA section's lines.
std::string exchangeFile(const std::string &data, const std::string &description = "'a'");
// The document of that file after every load step, kept and let go of the engine as the
// plug-in does it.
std::shared_ptr<GIfcDocument> load(const std::string &data);
// The object of instance number id; fails the test when absent.
std::shared_ptr<GIfcObject> object(const GIfcDocument &document, int id);
// Writes the text to a file of that name in a fresh folder and returns its path.
std::string writeFile(const std::string &name, const std::string &text);
// A fresh empty folder for this test.
std::string freshFolder();

} // namespace IfcFixture
