// Fuzz target: arbitrary bytes as a project container. Reading the comment, reading every entry
// (encrypted ones with a password) and extracting the container into a scratch folder must end
// with a result or an XKQException, never a crash, a hang or an unbounded allocation, and no
// entry may land outside the folder.
#include "IXKQZipFile.h"
#include "XKQException.h"
#include "XKQZipFunctions.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>

#include <cstdlib>

namespace {

// One scratch folder per process, emptied after every input; its parent must stay empty.
struct ScratchFolder
{
    QDir parent{QDir::temp().filePath(
        QStringLiteral("fuzz_zipcontainer-%1").arg(QCoreApplication::applicationPid()))};
    QString folder = parent.filePath(QStringLiteral("extracted"));

    ScratchFolder() { parent.mkpath(QStringLiteral(".")); }
    ~ScratchFolder() { parent.removeRecursively(); }

    void checkAndEmpty() const
    {
        QDir(folder).removeRecursively();
        if (!parent.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty())
            std::abort(); // an entry escaped the folder it was extracted into
    }
};

// Drops the reference that the container handed out with an object.
template<class Interface>
struct Held
{
    Interface *object;
    ~Held()
    {
        if (object)
            object->Release();
    }
};

template<class Work>
void refused(Work work)
{
    try {
        work();
    } catch (const XKQException &) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const ScratchFolder scratch;
    QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    QBuffer device(&bytes);
    device.open(QIODevice::ReadOnly);
    refused([&] { readZipComment(&device); });
    refused([&] {
        device.seek(0);
        const Held<IXKQZipFile> zip{openZipDevice(&device, QStringLiteral("fuzz"))};
        for (int i = 0; zip.object && i < zip.object->entryCount(); ++i) {
            const Held<IXKQZipFileEntry> entry{zip.object->entryAt(i)};
            if (entry.object)
                entry.object->data();
        }
    });
    refused([&] {
        device.seek(0);
        extractZipDevice(&device, scratch.folder);
    });
    scratch.checkAndEmpty();
    return 0;
}
