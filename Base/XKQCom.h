// COM-style plumbing shared by the base library and the record engine: GUIDs, result codes,
// IUnknown and IStream. On Windows the system's own definitions are used; elsewhere these
// declarations give the same layout and meaning.
#pragma once

#include <cstdint>
#include <cstring>

#ifdef _WIN32
#include <objidl.h>
#include <unknwn.h>
#else

using HRESULT = std::int32_t;
using ULONG = std::uint32_t;
using DWORD = std::uint32_t;

// The fields fill 16 bytes without padding (4 + 2 + 2 + 8). The comparison below relies on this,
// as it compares raw memory and padding bytes could differ between equal values.
struct GUID
{
    std::uint32_t Data1;
    std::uint16_t Data2;
    std::uint16_t Data3;
    std::uint8_t Data4[8];
};
using IID = GUID;
using CLSID = GUID;

inline bool operator==(const GUID &a, const GUID &b) { return std::memcmp(&a, &b, sizeof(GUID)) == 0; }
inline bool operator!=(const GUID &a, const GUID &b) { return !(a == b); }

// Only the 64-bit view exists here. The system's own union also has low and high halves, so code
// meant for both platforms has to use QuadPart.
union LARGE_INTEGER {
    std::int64_t QuadPart;
};
union ULARGE_INTEGER {
    std::uint64_t QuadPart;
};

// Two halves of one 64-bit count, joined as high << 32 | low.
struct FILETIME
{
    DWORD dwLowDateTime;
    DWORD dwHighDateTime;
};

// The top bit marks a failure. Written as unsigned and converted to a signed 32-bit type, such a
// code turns negative: E_FAIL, 0x80004005, becomes -2147467259.
constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;
constexpr HRESULT E_NOTIMPL = HRESULT(0x80004001u);
constexpr HRESULT E_NOINTERFACE = HRESULT(0x80004002u);
constexpr HRESULT E_POINTER = HRESULT(0x80004003u);
constexpr HRESULT E_FAIL = HRESULT(0x80004005u);
constexpr HRESULT E_UNEXPECTED = HRESULT(0x8000FFFFu);
constexpr HRESULT E_OUTOFMEMORY = HRESULT(0x8007000Eu);
constexpr HRESULT E_INVALIDARG = HRESULT(0x80070057u);
constexpr HRESULT STG_E_INVALIDFUNCTION = HRESULT(0x80030001u);
constexpr HRESULT STG_E_INVALIDPOINTER = HRESULT(0x80030009u);
constexpr HRESULT STG_E_MEDIUMFULL = HRESULT(0x80030070u);
constexpr HRESULT STG_E_READFAULT = HRESULT(0x8003001Eu);
constexpr HRESULT STG_E_WRITEFAULT = HRESULT(0x8003001Du);
constexpr HRESULT STG_E_REVERTED = HRESULT(0x80030102u);
constexpr HRESULT STG_E_CANTSAVE = HRESULT(0x80030103u);

// Tests the sign alone, so S_FALSE (1) counts as success too; comparing with S_OK is a stricter
// test.
inline constexpr bool SUCCEEDED(HRESULT hr) { return hr >= 0; }
inline constexpr bool FAILED(HRESULT hr) { return hr < 0; }

// These enumerations have DWORD as their base and convert to it implicitly, so their values can be
// passed straight to the DWORD parameters of IStream's methods.
enum STREAM_SEEK : DWORD { STREAM_SEEK_SET = 0, STREAM_SEEK_CUR = 1, STREAM_SEEK_END = 2 };
enum STGTY : DWORD { STGTY_STORAGE = 1, STGTY_STREAM = 2, STGTY_LOCKBYTES = 3, STGTY_PROPERTY = 4 };
enum LOCKTYPE : DWORD { LOCK_WRITE = 1, LOCK_EXCLUSIVE = 2, LOCK_ONLYONCE = 4 };
enum STATFLAG : DWORD { STATFLAG_DEFAULT = 0, STATFLAG_NONAME = 1 };

// The name uses char16_t so that its units stay 16 bits wide on platforms where wchar_t has 32.
struct STATSTG
{
    char16_t *pwcsName;
    DWORD type;
    ULARGE_INTEGER cbSize;
    FILETIME mtime;
    FILETIME ctime;
    FILETIME atime;
    DWORD grfMode;
    DWORD grfLocksSupported;
    CLSID clsid;
    DWORD grfStateBits;
    DWORD reserved;
};

// Objects are shared by reference count: each reference taken with AddRef or received from
// QueryInterface is given back with one Release. The order of the virtual functions fixes their
// places in the vtable, so reordering them breaks callers that are not rebuilt.
class IUnknown
{
public:
    virtual HRESULT QueryInterface(const IID &iid, void **out) = 0;
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;

protected:
    // Protected and not virtual: deleting through an interface pointer does not compile, which
    // leaves Release as the way to let go, and the vtable gets no extra entries.
    ~IUnknown() = default;
};

class ISequentialStream : public IUnknown
{
public:
    virtual HRESULT Read(void *buffer, ULONG count, ULONG *read) = 0;
    virtual HRESULT Write(const void *buffer, ULONG count, ULONG *written) = 0;

protected:
    // Declared again because an implicit destructor would be public and would allow deletion
    // through this type.
    ~ISequentialStream() = default;
};

class IStream : public ISequentialStream
{
public:
    // The move is signed so that it can go backwards from the current position or the end, while
    // the resulting position is unsigned.
    virtual HRESULT Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER *newPosition) = 0;
    virtual HRESULT SetSize(ULARGE_INTEGER newSize) = 0;
    virtual HRESULT CopyTo(IStream *target, ULARGE_INTEGER count, ULARGE_INTEGER *read,
                           ULARGE_INTEGER *written) = 0;
    virtual HRESULT Commit(DWORD flags) = 0;
    virtual HRESULT Revert() = 0;
    virtual HRESULT LockRegion(ULARGE_INTEGER offset, ULARGE_INTEGER count, DWORD lockType) = 0;
    virtual HRESULT UnlockRegion(ULARGE_INTEGER offset, ULARGE_INTEGER count, DWORD lockType) = 0;
    virtual HRESULT Stat(STATSTG *statstg, DWORD flags) = 0;
    virtual HRESULT Clone(IStream **out) = 0;

protected:
    ~IStream() = default;
};

#endif // _WIN32

// Parses a registry-format GUID text ("{0C5D3108-B7B9-4FFE-A233-AA19E6A5FCD0}"); a malformed
// text gives the null GUID.
GUID guidFromString(const char *text);

// The identifier of an interface, converted from its text once and kept.
#define XKQ_DECLARE_IID(function, text)                                                            \
    inline const IID &function()                                                                   \
    {                                                                                              \
        static const IID iid = guidFromString(text);                                               \
        return iid;                                                                                \
    }

// The functions are inline, so all source files share one static GUID per interface, and the
// returned reference stays valid while the program runs its normal code.
XKQ_DECLARE_IID(iidIUnknown, "{00000000-0000-0000-C000-000000000046}")
XKQ_DECLARE_IID(iidIStream, "{0000000C-0000-0000-C000-000000000046}")
