/*
 * Checks two adapters that face opposite ways: GIStreamImpl offers a QIODevice as an IStream, and
 * GStreamImpl offers an IStream as a QIODevice. The fixture tests drive the first through its
 * IStream pointer over a ten-byte buffer, then look at the buffer to see what arrived and where
 * its position stands. The objects are reference counted, so a GIStreamImpl made with new gets an
 * AddRef at once and goes with Release. Failures are expected as HRESULT values, even when the
 * device underneath throws.
 */
#include "GBlockMemoryStream.h"
#include "GIStreamImpl.h"
#include "GStreamImpl.h"
#include "PrintQt.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace {

LARGE_INTEGER offset(qint64 value)
{
    LARGE_INTEGER result;
    result.QuadPart = value;
    return result;
}

ULARGE_INTEGER count(quint64 value)
{
    ULARGE_INTEGER result;
    result.QuadPart = value;
    return result;
}

// A device that fails every access, to see results for exceptions.
class ThrowingDevice : public QIODevice
{
public:
    // Unbuffered keeps QIODevice from answering out of a buffer of its own, so an access reaches
    // the throwing overrides.
    ThrowingDevice() { open(QIODevice::ReadWrite | QIODevice::Unbuffered); }
    qint64 size() const override { throw std::runtime_error("size"); }

protected:
    qint64 readData(char *, qint64) override { throw std::runtime_error("read"); }
    qint64 writeData(const char *, qint64) override { throw std::runtime_error("write"); }
};

class IStreamAdapter : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_device.open(QIODevice::ReadWrite);
        m_device.write("0123456789");
        // Position 4 is neither start nor end, so a test can tell an untouched position from one
        // rewound to 0 or left at 10.
        m_device.seek(4);
        m_impl = new GIStreamImpl(&m_device);
        m_impl->AddRef();
        m_stream = m_impl->stream();
    }
    void TearDown() override { m_impl->Release(); }

    // The adapter works on this device through a pointer. TearDown releases the adapter before the
    // fixture's members are destroyed, so the device outlives it.
    QBuffer m_device;
    GIStreamImpl *m_impl = nullptr;
    IStream *m_stream = nullptr;
};

} // namespace

// The steps build on each other through the device position: the read takes it from 4 to 7, the
// write to 9, the seeks to 8 and 9, and Revert back to 0.
TEST_F(IStreamAdapter, MethodsAgainstAMemoryDevice)
{
    char buffer[4] = {};
    ULONG done = 0;
    EXPECT_EQ(m_stream->Read(buffer, 3, &done), S_OK);
    EXPECT_EQ(done, 3u);
    EXPECT_EQ(QByteArray(buffer, 3), QByteArray("456"));
    EXPECT_EQ(m_stream->Read(nullptr, 3, &done), STG_E_INVALIDPOINTER);
    EXPECT_EQ(m_stream->Write("ab", 2, &done), S_OK);
    // Writing replaces bytes 7 and 8 and inserts nothing, so the final 9 stays and the size is
    // still 10.
    EXPECT_EQ(m_device.data(), QByteArray("0123456ab9"));
    EXPECT_EQ(m_stream->Write(nullptr, 2, &done), STG_E_INVALIDPOINTER);

    ULARGE_INTEGER position{};
    EXPECT_EQ(m_stream->Seek(offset(-2), STREAM_SEEK_END, &position), S_OK);
    EXPECT_EQ(position.QuadPart, 8u);
    EXPECT_EQ(m_stream->Seek(offset(1), STREAM_SEEK_CUR, &position), S_OK);
    EXPECT_EQ(position.QuadPart, 9u);
    // The valid origins are 0, 1 and 2, so 3 is the first value that must be refused.
    EXPECT_EQ(m_stream->Seek(offset(0), 3, &position), STG_E_INVALIDFUNCTION);

    // SetSize reports success but changes nothing: Stat below still gives 10 bytes.
    EXPECT_EQ(m_stream->SetSize(count(1)), S_OK);
    EXPECT_EQ(m_stream->Commit(0), S_OK);
    EXPECT_EQ(m_stream->LockRegion(count(0), count(1), LOCK_WRITE), STG_E_INVALIDFUNCTION);
    EXPECT_EQ(m_stream->UnlockRegion(count(0), count(1), LOCK_WRITE), STG_E_INVALIDFUNCTION);

    STATSTG stat{};
    EXPECT_EQ(m_stream->Stat(&stat, STATFLAG_NONAME), S_OK);
    EXPECT_EQ(stat.type, DWORD(STGTY_STREAM));
    EXPECT_EQ(stat.cbSize.QuadPart, 10u);
    EXPECT_EQ(stat.grfLocksSupported, DWORD(LOCK_WRITE));
    EXPECT_EQ(m_stream->Stat(nullptr, 0), S_OK);

    EXPECT_EQ(m_stream->Revert(), STG_E_REVERTED);
    EXPECT_EQ(m_device.pos(), 0);
}

TEST_F(IStreamAdapter, CopyToLeavesTheSourcePosition)
{
    // Without a device argument the adapter has one of its own, reached through device().
    auto *target = new GIStreamImpl();
    target->AddRef();
    m_device.seek(0);
    ULARGE_INTEGER read{}, written{};
    EXPECT_EQ(m_stream->CopyTo(target->stream(), count(5), &read, &written), S_OK);
    EXPECT_EQ(read.QuadPart, 5u);
    EXPECT_EQ(written.QuadPart, 5u);
    EXPECT_EQ(m_device.pos(), 0);
    EXPECT_EQ(target->device()->size(), 5);
    // The first copy left the source at 0, so all ten bytes are there to be read again when 100
    // are asked for.
    EXPECT_EQ(m_stream->CopyTo(target->stream(), count(100), &read, &written), S_OK);
    EXPECT_EQ(read.QuadPart, 10u) << "never more than the device holds";
    target->Release();
}

// A target that cannot take the bytes: the copy is not reported as done.
TEST_F(IStreamAdapter, CopyToAFullTargetReportsTheTargetsFailure)
{
    class FullStream : public GIStreamImpl
    {
    public:
        HRESULT Write(const void *, ULONG, ULONG *written) override
        {
            // The counter is optional in IStream::Write, so it is set only when the caller passes
            // one.
            if (written)
                *written = 0;
            return STG_E_MEDIUMFULL;
        }
    };
    auto *target = new FullStream();
    target->AddRef();
    ULARGE_INTEGER read{}, written{};
    EXPECT_EQ(m_stream->CopyTo(target->stream(), count(5), &read, &written), STG_E_MEDIUMFULL);
    // The two counts differ on failure: five bytes had left the source before the target refused
    // them. The source position goes back to 4 in this case too.
    EXPECT_EQ(read.QuadPart, 5u);
    EXPECT_EQ(written.QuadPart, 0u);
    EXPECT_EQ(m_device.pos(), 4);
    target->Release();
}

TEST_F(IStreamAdapter, CloneCopiesTheWholeStream)
{
    IStream *clone = nullptr;
    ASSERT_EQ(m_stream->Clone(&clone), S_OK);
    STATSTG stat{};
    clone->Stat(&stat, 0);
    // The clone holds all 10 bytes, not just the 6 from the current position 4 onwards.
    EXPECT_EQ(stat.cbSize.QuadPart, 10u);
    EXPECT_EQ(m_device.pos(), 4);
    // A result of 0 shows that the clone came with exactly one reference, which the caller must
    // give back.
    EXPECT_EQ(clone->Release(), 0u);
    EXPECT_EQ(m_stream->Clone(nullptr), STG_E_INVALIDPOINTER);
}

TEST_F(IStreamAdapter, InterfacesOfOneObject)
{
    void *stream = nullptr;
    void *unknown = nullptr;
    ASSERT_EQ(m_stream->QueryInterface(iidIStream(), &stream), S_OK);
    ASSERT_EQ(m_stream->QueryInterface(iidIUnknown(), &unknown), S_OK);
    EXPECT_NE(stream, unknown);
    // Both calls are expected to return 1, although two references were taken just before, so the
    // result cannot be read as one running total for both pointers.
    EXPECT_EQ(static_cast<IUnknown *>(stream)->Release(), 1u);
    EXPECT_EQ(static_cast<IUnknown *>(unknown)->Release(), 1u);
    void *sequential = &stream;
    EXPECT_EQ(m_stream->QueryInterface(guidFromString("{0c733a30-2a1c-11ce-ade5-00aa0044773d}"),
                                       &sequential),
              E_NOINTERFACE);
}

TEST(IStreamAdapterFailures, DeviceExceptionsBecomeResults)
{
    ThrowingDevice device;
    auto *impl = new GIStreamImpl(&device);
    impl->AddRef();
    char buffer[2];
    ULONG done = 0;
    ULARGE_INTEGER position{};
    // S_FALSE passes the SUCCEEDED macro, so a caller has to compare with S_OK to notice that the
    // read or write failed.
    EXPECT_EQ(impl->Read(buffer, 2, &done), S_FALSE);
    EXPECT_EQ(impl->Write("ab", 2, &done), S_FALSE);
    // Seeking from the end depends on size(), which throws here.
    EXPECT_EQ(impl->Seek(offset(0), STREAM_SEEK_END, &position), STG_E_INVALIDPOINTER);
    auto *target = new GIStreamImpl();
    target->AddRef();
    EXPECT_EQ(impl->CopyTo(target->stream(), count(1), nullptr, nullptr), E_UNEXPECTED);
    target->Release();
    impl->Release();
}

TEST(GStreamImpl, ReadsWritesAndSizesThroughTheStream)
{
    QBuffer device;
    device.open(QIODevice::ReadWrite);
    device.write("0123456789");
    device.seek(3);
    auto *impl = new GIStreamImpl(&device);
    impl->AddRef();
    {
        GStreamImpl adapter(impl->stream(), QIODevice::ReadWrite);
        EXPECT_EQ(adapter.size(), 10);
        EXPECT_EQ(device.pos(), 3) << "size leaves the stream where it was";
        ASSERT_TRUE(adapter.seek(8));
        // Only two bytes remain after position 8, so a request for five returns a short result.
        EXPECT_EQ(adapter.read(5), QByteArray("89"));
        adapter.seek(0);
        adapter.write("AB");
        // The buffer is checked with no flush or close in between, so a write must reach the
        // stream at once.
        EXPECT_EQ(device.data(), QByteArray("AB23456789"));
    }
    // The adapter is gone by now, and 0 shows that it kept no reference to the stream.
    EXPECT_EQ(impl->Release(), 0u);

    // With no stream given, the adapter supplies its own storage, open for reading and writing.
    GStreamImpl own;
    own.write("xyz");
    own.seek(1);
    EXPECT_EQ(own.readAll(), QByteArray("yz"));
    EXPECT_EQ(own.size(), 3);
}
