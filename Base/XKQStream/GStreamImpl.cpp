/*
 * Forwards Qt reads, writes and seeks to a COM stream. An outside stream gets no extra reference,
 * so it must outlive the adapter; one made by ownStream carries a single reference that the
 * destructor releases.
 */
#include "GStreamImpl.h"

#include "GIStreamImpl.h"

#include <limits>

namespace {

IStream *ownStream()
{
    auto *impl = new GIStreamImpl();
    impl->AddRef();
    return impl->stream();
}

ULONG clampCount(qint64 count)
{
    // ULONG is narrower than qint64 here, so a larger request is cut and comes back as a short
    // count.
    return ULONG(qMin<qint64>(count, std::numeric_limits<ULONG>::max()));
}

} // namespace

GStreamImpl::GStreamImpl(IStream *stream, QIODevice::OpenMode mode)
    : m_stream(stream ? stream : ownStream())
    , m_ownsStream(!stream)
{
    open(mode | QIODevice::Unbuffered);
}

GStreamImpl::~GStreamImpl()
{
    close();
    if (m_ownsStream)
        m_stream->Release();
}

qint64 GStreamImpl::streamSeek(qint64 move, DWORD origin) const
{
    LARGE_INTEGER offset;
    offset.QuadPart = move;
    // Starts at zero, so a Seek that fails without setting it yields 0.
    ULARGE_INTEGER position{};
    m_stream->Seek(offset, origin, &position);
    return qint64(position.QuadPart);
}

qint64 GStreamImpl::size() const
{
    const qint64 current = streamSeek(0, STREAM_SEEK_CUR);
    // The destructor puts the position back after both seeks, also when one of them throws.
    struct Restore
    {
        const GStreamImpl *self;
        qint64 at;
        ~Restore() { self->streamSeek(at, STREAM_SEEK_SET); }
    } restore{this, current};
    const qint64 end = streamSeek(0, STREAM_SEEK_END);
    const qint64 start = streamSeek(0, STREAM_SEEK_SET);
    return end - start;
}

bool GStreamImpl::seek(qint64 pos)
{
    streamSeek(pos, STREAM_SEEK_SET);
    return QIODevice::seek(pos);
}

qint64 GStreamImpl::readData(char *data, qint64 maxlen)
{
    if (!data)
        return 0;
    ULONG count = 0;
    m_stream->Read(data, clampCount(maxlen), &count);
    return count;
}

qint64 GStreamImpl::writeData(const char *data, qint64 length)
{
    if (!data)
        return 0;
    ULONG count = 0;
    m_stream->Write(data, clampCount(length), &count);
    return count;
}
