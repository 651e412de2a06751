// Names the applications an IFC file says wrote it, for the message of a file no converter
// handles.
#pragma once

#include <string>
#include <vector>

// "\"<ApplicationFullName>\" (<ApplicationIdentifier>)" for each IfcApplication of the file;
// none when the file names none or cannot be read.
std::vector<std::string> authoringApplications(const char *path);

// Why no converter takes the file: "<file>: written by ...: no converter handles files from
// this application" (or "from these applications", or "<file>: names no authoring
// application: no converter handles it").
std::string unhandledFileMessage(const char *path);
