#pragma once

#include "GInterfaceObject.h"

class QIODevice;

// Presents a QIODevice as a COM IStream. No exception leaves an IStream method: a failure of
// the device becomes the method's result code.
class GIStreamImpl : public GInterfaceObject, public IStream
{
public:
    // Without a device the adapter works on a block memory stream of its own.
    explicit GIStreamImpl(QIODevice *device = nullptr);
    ~GIStreamImpl() override;

    XKQ_FORWARD_IUNKNOWN(GInterfaceObject)

    QIODevice *device() const { return m_device; }
    IStream *stream() { return this; }

    HRESULT Read(void *buffer, ULONG count, ULONG *read) override;
    HRESULT Write(const void *buffer, ULONG count, ULONG *written) override;
    HRESULT Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER *newPosition) override;
    HRESULT SetSize(ULARGE_INTEGER newSize) override;
    HRESULT CopyTo(IStream *target, ULARGE_INTEGER count, ULARGE_INTEGER *read,
                   ULARGE_INTEGER *written) override;
    HRESULT Commit(DWORD flags) override;
    HRESULT Revert() override;
    HRESULT LockRegion(ULARGE_INTEGER offset, ULARGE_INTEGER count, DWORD lockType) override;
    HRESULT UnlockRegion(ULARGE_INTEGER offset, ULARGE_INTEGER count, DWORD lockType) override;
    HRESULT Stat(STATSTG *statstg, DWORD flags) override;
    HRESULT Clone(IStream **out) override;

protected:
    HRESULT DoQueryInterface(const IID &iid, void **out) override;

private:
    QIODevice *m_device;
    bool m_ownsDevice;
};

// Holds the one reference of an adapter over a device, for code that hands a COM stream on and
// keeps the device itself.
class GDeviceIStream
{
public:
    explicit GDeviceIStream(QIODevice *device)
        : m_stream(new GIStreamImpl(device))
    {
        m_stream->AddRef();
    }
    ~GDeviceIStream() { m_stream->Release(); }
    GDeviceIStream(const GDeviceIStream &) = delete;
    GDeviceIStream &operator=(const GDeviceIStream &) = delete;
    IStream *stream() const { return m_stream->stream(); }

private:
    GIStreamImpl *m_stream;
};
