// Working sets handed to the background release leave the caller empty at once and are freed on
// another thread, all of them by the time the release is waited for or goes.
#include "DLXBackgroundRelease.h"

#include <QFileInfo>
#include <QHash>
#include <QString>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <unordered_map>
#include <vector>

#include <unistd.h>

namespace {

// Notes the thread that frees it.
struct FreedOn
{
    explicit FreedOn(std::thread::id *on)
        : thread(on)
    {}
    ~FreedOn() { *thread = std::this_thread::get_id(); }
    std::thread::id *thread;
};

TEST(BackgroundRelease, TheCallerIsLeftEmptyAndTheValuesAreFreedElsewhere)
{
    std::thread::id freedOn;
    std::vector<std::shared_ptr<FreedOn>> probes{std::make_shared<FreedOn>(&freedOn)};
    std::unordered_map<quint64, QHash<QString, QString>> texts;
    for (quint64 id = 0; id < 1000; ++id)
        texts[id].insert(QStringLiteral("Key"), QString::number(id));
    const QString shared = texts[7].value(QStringLiteral("Key"));
    {
        DLXBackgroundRelease release;
        release.release(probes, texts);
        EXPECT_TRUE(probes.empty());
        EXPECT_TRUE(texts.empty());
        release.wait();
        EXPECT_NE(freedOn, std::thread::id());
        EXPECT_NE(freedOn, std::this_thread::get_id());
    }
    // A text still shared with the caller outlives the sets it was in.
    EXPECT_EQ(shared, QStringLiteral("7"));
}

TEST(BackgroundRelease, ASecondReleaseAndTheEndWaitForWhatCameBefore)
{
    std::atomic<int> freed{0};
    struct Counted
    {
        explicit Counted(std::atomic<int> *counter)
            : freed(counter)
        {}
        ~Counted() { ++*freed; }
        std::atomic<int> *freed;
    };
    {
        DLXBackgroundRelease release;
        for (int round = 0; round < 3; ++round) {
            std::vector<std::shared_ptr<Counted>> values;
            for (int i = 0; i < 100; ++i)
                values.push_back(std::make_shared<Counted>(&freed));
            release.release(values);
            // Each release first waits for the one before.
            EXPECT_GE(freed.load(), round * 100);
        }
    }
    EXPECT_EQ(freed.load(), 300);
}

// Notes the system's id of the thread that frees it.
struct FreedOnTask
{
    explicit FreedOnTask(std::atomic<pid_t> *on)
        : task(on)
    {}
    ~FreedOnTask() { task->store(gettid()); }
    std::atomic<pid_t> *task;
};

bool taskRuns(pid_t task)
{
    return QFileInfo::exists(QStringLiteral("/proc/self/task/%1").arg(task));
}

// The import waits for a release long after its thread has ended. Its thread must not be left
// with anything of the release to touch then, which ThreadSanitizer checks here: a thread that
// was only waited for, not joined, still woke its waiters after the freeing was done.
TEST(BackgroundRelease, AWaitLongAfterTheThreadEndedTakesItOver)
{
    std::atomic<pid_t> task{0};
    {
        DLXBackgroundRelease release;
        std::vector<std::shared_ptr<FreedOnTask>> probes{std::make_shared<FreedOnTask>(&task)};
        release.release(probes);
        while (task.load() == 0 || taskRuns(task.load()))
            std::this_thread::yield();
        release.wait();
        release.wait();
    }
    EXPECT_NE(task.load(), gettid());
}

} // namespace
