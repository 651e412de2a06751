// "--help" and "-h" for every command-line tool: the usage goes to standard output and the
// tool ends with status 0, before it needs a display or touches a file.
#pragma once

#include <cstdio>
#include <cstring>

inline bool asksForHelp(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0)
            return true;
    }
    return false;
}

// True when the usage was printed: the tool then returns 0.
inline bool answerHelp(int argc, char **argv, const char *usage)
{
    if (!asksForHelp(argc, argv))
        return false;
    std::fputs(usage, stdout);
    return true;
}
