// The edge of a command-line tool: an exception that escapes the tool's work becomes a message
// on stderr and exit status 1 instead of an abort.
#pragma once

#include <cstdio>
#include <exception>

template<class Work>
int runAtToolEdge(const char *tool, Work &&work)
{
    try {
        return work();
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s: %s\n", tool, e.what());
        return 1;
    }
}
