/*
 * Lets COM callers read, write, seek, copy and clone a Qt device through IStream. The device holds
 * the only position, so code that uses the device directly moves the stream too. The transfer and
 * seek calls run inside guarded, which swaps an exception for the result code the method chose.
 * Locking is refused, while SetSize and Commit just answer S_OK.
 */
#include "GIStreamImpl.h"

#include "GBlockMemoryStream.h"

#include <QByteArray>

#include <exception>

namespace {

// Runs a device call, turning any exception into `failure`.
template<typename Call>
HRESULT guarded(HRESULT failure, Call call)
{
    try {
        return call();
    } catch (...) {
        return failure;
    }
}

template<typename T, typename V>
void report(T *out, V value)
{
    if (out)
        *out = T(value);
}

} // namespace

GIStreamImpl::GIStreamImpl(QIODevice *device)
    : m_device(device ? device : new GBlockMemoryStream(QIODevice::ReadWrite))
    , m_ownsDevice(!device)
{}

GIStreamImpl::~GIStreamImpl()
{
    if (m_ownsDevice) {
        m_device->close();
        delete m_device;
    }
}

HRESULT GIStreamImpl::DoQueryInterface(const IID &iid, void **out)
{
    // The cast matters: IStream is the second base, so its pointer differs from the address of the
    // GInterfaceObject part.
    if (out && iid == iidIStream())
        return answerInterface(this, static_cast<IStream *>(this), out);
    return GInterfaceObject::DoQueryInterface(iid, out);
}

HRESULT GIStreamImpl::Read(void *buffer, ULONG count, ULONG *read)
{
    if (!buffer)
        return STG_E_INVALIDPOINTER;
    return guarded(S_FALSE, [&] {
        const qint64 got = m_device->read(static_cast<char *>(buffer), count);
        // A device error (-1) is reported as 0 bytes with S_OK, so the count tells the caller what
        // arrived.
        report(read, qMax<qint64>(got, 0));
        return S_OK;
    });
}

HRESULT GIStreamImpl::Write(const void *buffer, ULONG count, ULONG *written)
{
    if (!buffer)
        return STG_E_INVALIDPOINTER;
    return guarded(S_FALSE, [&] {
        const qint64 put = m_device->write(static_cast<const char *>(buffer), count);
        report(written, qMax<qint64>(put, 0));
        return S_OK;
    });
}

HRESULT GIStreamImpl::Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER *newPosition)
{
    if (origin > STREAM_SEEK_END)
        return STG_E_INVALIDFUNCTION;
    return guarded(STG_E_INVALIDPOINTER, [&] {
        // A size of 100 with STREAM_SEEK_END and a move of -10 gives 90. The position reported is
        // read back from the device, not taken from this sum.
        const qint64 base = origin == STREAM_SEEK_SET   ? 0
                            : origin == STREAM_SEEK_CUR ? m_device->pos()
                                                        : m_device->size();
        m_device->seek(base + move.QuadPart);
        if (newPosition)
            newPosition->QuadPart = quint64(m_device->pos());
        return S_OK;
    });
}

HRESULT GIStreamImpl::SetSize(ULARGE_INTEGER)
{
    return S_OK;
}

HRESULT GIStreamImpl::CopyTo(IStream *target, ULARGE_INTEGER count, ULARGE_INTEGER *read,
                             ULARGE_INTEGER *written)
{
    return guarded(E_UNEXPECTED, [&] {
        const qint64 start = m_device->pos();
        const qint64 left = qMax<qint64>(0, m_device->size() - start);
        // The comparison is unsigned because callers may pass the largest 64-bit count to mean the
        // rest: at position 40 of 100 bytes that gives 60.
        const qint64 wanted = qint64(qMin<quint64>(count.QuadPart, quint64(left)));
        const QByteArray bytes = m_device->read(wanted);
        if (read)
            read->QuadPart = quint64(bytes.size());
        ULONG put = 0;
        const HRESULT result = target->Write(bytes.constData(), ULONG(bytes.size()), &put);
        if (written)
            written->QuadPart = put;
        // The source returns to where it was, so a copy leaves this stream's position unchanged.
        m_device->seek(start);
        return SUCCEEDED(result) ? S_OK : result;
    });
}

HRESULT GIStreamImpl::Commit(DWORD)
{
    return S_OK;
}

HRESULT GIStreamImpl::Revert()
{
    // The result is dropped; guarded only keeps an exception in. On the adapter's own block memory
    // stream reset also discards the contents.
    guarded(S_OK, [&] { return m_device->reset() ? S_OK : S_FALSE; });
    return STG_E_REVERTED;
}

HRESULT GIStreamImpl::LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD)
{
    return STG_E_INVALIDFUNCTION;
}

HRESULT GIStreamImpl::UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD)
{
    return STG_E_INVALIDFUNCTION;
}

HRESULT GIStreamImpl::Stat(STATSTG *statstg, DWORD)
{
    if (!statstg)
        return S_OK;
    statstg->type = STGTY_STREAM;
    statstg->cbSize.QuadPart = quint64(m_device->size());
    statstg->mtime = statstg->ctime = statstg->atime = FILETIME{0, 0};
    statstg->grfLocksSupported = LOCK_WRITE;
    return S_OK;
}

HRESULT GIStreamImpl::Clone(IStream **out)
{
    if (!out)
        return STG_E_INVALIDPOINTER;
    return guarded(S_FALSE, [&] {
        // The clone is a separate memory copy, not a second view of the device. Its reference
        // belongs to the caller, and its position ends up after the last byte copied.
        auto *clone = new GIStreamImpl();
        clone->AddRef();
        *out = clone;
        const qint64 start = m_device->pos();
        m_device->seek(0);
        const QByteArray bytes = m_device->readAll();
        m_device->seek(start);
        return clone->Write(bytes.constData(), ULONG(bytes.size()), nullptr);
    });
}
