// The edge of a command-line tool: an exception that escapes the tool's work becomes a message
// on stderr and exit status 1 instead of an abort, and a write past the file-size limit a failed
// write with its reason instead of the end of the tool.
#pragma once

#include <FileSizeSignal.h>

#include <cstdio>
#include <exception>

template<class Work>
int runAtToolEdge(const char *tool, Work &&work)
{
    vmk::failWritesPastFileSizeLimit();
    try {
        return work();
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s: %s\n", tool, e.what());
        return 1;
    }
}
