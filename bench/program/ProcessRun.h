// Runs a program of the build as a user starts it and answers what the kernel counted for it:
// the wall time from the start to its end, its CPU time (user and system, every thread) and its
// peak resident memory; the start as a time of day, to compare with the times of the files it
// wrote.
#pragma once

#include <QProcessEnvironment>
#include <QStringList>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <string>
#include <vector>

struct ProcessRun
{
    bool ended = false; // ended on its own with 0
    std::chrono::system_clock::time_point startedAt;
    double wallSeconds = 0;
    double cpuSeconds = 0;
    double peakMegabytes = 0;
};

inline double rusageSeconds(const rusage &usage)
{
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

inline ProcessRun runProcess(const QString &program, const QStringList &arguments,
                             const QProcessEnvironment &environment)
{
    std::vector<std::string> texts{program.toStdString()};
    for (const QString &argument : arguments)
        texts.push_back(argument.toStdString());
    const std::size_t argumentCount = texts.size();
    for (const QString &entry : environment.toStringList())
        texts.push_back(entry.toStdString());
    std::vector<char *> argv, envp;
    for (std::size_t i = 0; i < texts.size(); ++i)
        (i < argumentCount ? argv : envp).push_back(texts[i].data());
    argv.push_back(nullptr);
    envp.push_back(nullptr);

    ProcessRun run;
    const auto started = std::chrono::steady_clock::now();
    run.startedAt = std::chrono::system_clock::now();
    pid_t child = 0;
    if (posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0)
        return run;
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child)
        return run;
    run.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    run.ended = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    run.cpuSeconds = rusageSeconds(usage);
    run.peakMegabytes = usage.ru_maxrss / 1024.0;
    return run;
}

// The CPU time of this process so far, every thread.
inline double ownCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return rusageSeconds(usage);
}
