// Fuzz target: arbitrary bytes as what the cloud document service answers: a file listing and
// a token. Reading must end with a list (or a token) or a refusal that leaves the list as it was,
// never a crash; every file of a list that reads has an id.
#include "DLXXKQCloudKit.h"

#include <QCoreApplication>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // Both live to the end of the process, so that nothing they hold is torn down at exit.
    static int argc = 1;
    static char name[] = "fuzz_cloudfilelist";
    static char *argv[] = {name, nullptr};
    static QCoreApplication *const application = new QCoreApplication(argc, argv);
    static DLXXKQCloudKit &kit = *new DLXXKQCloudKit;
    Q_UNUSED(application);

    // The list a refused listing must leave alone.
    static const QByteArray known = R"({"files":[{"id":"k","name":"known","extension":"zpj"}]})";
    if (!kit.parseFileList(known))
        std::abort();

    const QByteArray text(reinterpret_cast<const char *>(data), int(size));
    if (kit.parseFileList(text)) {
        for (const DLXXKQCloudFileInfo &file : kit.files()) {
            if (file.id.isEmpty())
                std::abort();
        }
    } else if (kit.files().size() != 1 || kit.files().first().id != QLatin1String("k")) {
        std::abort(); // a refused listing changed the list
    }
    kit.parseToken(text);
    return 0;
}
