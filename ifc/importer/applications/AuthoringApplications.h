// Names the applications an IFC file says wrote it, for the message of a file no converter
// handles.
#pragma once

#include <string>
#include <vector>

// "\"<ApplicationFullName>\" (<ApplicationIdentifier>)" for each IfcApplication of the file,
// without the brackets when the identifier is empty and as "\"<ApplicationIdentifier>\"" when
// the full name is; an application with neither is left out. None when the file names none or
// cannot be read.
std::vector<std::string> authoringApplications(const char *path);

// Why no converter takes the file: "<file>: written by ...: no converter handles files from
// this application" (or "from these applications", or "<file>: names no authoring
// application: no converter handles it").
std::string unhandledFileMessage(const char *path);
