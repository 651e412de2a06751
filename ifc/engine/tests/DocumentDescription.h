// A document as a reader of it sees it, in one text: what tests and the fuzz target compare
// between a file read in one pass and in parts.
#pragma once

#include "step/PartedReader.h"
#include "store/IfcDocument.h"

#include <string>

namespace StepweaveTest {

// The instances in the order of the type lists, their places in the file, numbers, types,
// values and which instance their number finds, and the header's file name.
std::string describe(Stepweave::IfcDocument &document);

// The description of the document the text opens as with the split, or "error: " and the
// open's message.
std::string readAs(const std::string &text, const Stepweave::QVIFC::ReadSplit &split);

} // namespace StepweaveTest
