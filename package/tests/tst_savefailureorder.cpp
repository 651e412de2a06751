// A save whose model database and geometry side both fail: the two are written on different
// threads, and the model database's failure is the one told, whichever side records last. The
// writes are made to fail by libfiu's POSIX wrappers, which the test is run with (LD_PRELOAD of
// fiu_posix_preload.so): SQLite's page writes on the saving thread are the model database's,
// plain writes on other threads are the geometry side's.

#include "LastError.h"
#include "Model.h"
#include "PackageTestSupport.h"
#include "SampleModel.h"

#include <fiu-control.h>
#include <fiu.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <thread>

using namespace ikattest;

namespace {

const char *const kPageWrite = "posix/io/rw/pwrite";
const char *const kFileWrite = "posix/io/rw/write";
void *const kDiskFull = reinterpret_cast<void *>(long(ENOSPC));

std::thread::id g_savingThread;
std::atomic<bool> g_modelDbFails{false};

// The geometry side fails only once the model database's failure is recorded, so that its own
// failure is the last one recorded. Bounded, should the model database never fail.
void awaitModelDatabaseFailure()
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (iGetLastError(nullptr) != IKAT_ERR_DATABASE &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
}

int failModelDatabase(const char *, int *, void **, unsigned int *)
{
    return g_modelDbFails && std::this_thread::get_id() == g_savingThread;
}

int failGeometrySide(const char *, int *, void **, unsigned int *)
{
    if (std::this_thread::get_id() == g_savingThread)
        return 0;
    if (g_modelDbFails)
        awaitModelDatabaseFailure();
    return 1;
}

struct FailureCase
{
    const char *what;
    bool modelDbFails;
    int32_t code;
    const char16_t *message;
};

void PrintTo(const FailureCase &c, std::ostream *out)
{
    *out << c.what;
}

class SaveFailureOrder : public ModelTest, public ::testing::WithParamInterface<FailureCase>
{
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        const char *preload = std::getenv("LD_PRELOAD");
        if (!preload || !std::strstr(preload, "fiu_posix_preload"))
            GTEST_SKIP() << "run with LD_PRELOAD of libfiu's fiu_posix_preload.so";
        ASSERT_EQ(fiu_init(0), 0);
        m_sample.build(m_handle, m_work);
        ASSERT_TRUE(m_model->settleGeometry());
    }

    SampleModel m_sample;
};

TEST_P(SaveFailureOrder, ModelDatabaseFailureOutranksTheGeometrySides)
{
    const FailureCase &c = GetParam();
    g_savingThread = std::this_thread::get_id();
    g_modelDbFails = c.modelDbFails;
    ikat::setLastError(0, u"");
    const auto tmpBefore = treeOf(m_tmp);
    const auto workBefore = treeOf(m_work);

    fiu_enable_external(kPageWrite, 1, kDiskFull, 0, failModelDatabase);
    fiu_enable_external(kFileWrite, 1, kDiskFull, 0, failGeometrySide);
    const bool saved = iwModelSaveToFile(m_handle, u16((m_work / "m").string()).c_str());
    fiu_disable(kFileWrite);
    fiu_disable(kPageWrite);
    const LastError error = lastError();

    EXPECT_FALSE(saved);
    EXPECT_EQ(error.code, c.code);
    EXPECT_EQ(error.message, c.message) << utf8(error.message);
    EXPECT_EQ(treeOf(m_work), workBefore);
    EXPECT_EQ(treeOf(m_tmp), tmpBefore);
}

INSTANTIATE_TEST_SUITE_P(Saves, SaveFailureOrder,
                         ::testing::Values(FailureCase{"model database and geometry fail", true,
                                                       IKAT_ERR_DATABASE,
                                                       u"database or disk is full"},
                                           FailureCase{"geometry fails alone", false,
                                                       IKAT_ERR_GEO_WRITE, u"Geo文件写入出错"}));

} // namespace
