// Writes the seed corpus of fuzz_gridsetting into the folder given: the rich grid and record
// grid fixtures in both stored forms, and each stream cut short.
#include "GridSettingTestSupport.h"

#include <QDir>
#include <QFile>

#include <cstdio>

namespace {

bool write(const QDir &folder, const QString &name, const QByteArray &bytes)
{
    QFile file(folder.filePath(name));
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: gridseeds <corpus folder>\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    const auto grid = richGridSetting();
    const auto recordGrid = richRecordGridSetting();
    const QByteArray gridStream = streamBytes(*grid);
    const QByteArray recordStream = streamBytes(*recordGrid);
    const bool written =
        write(folder, "grid.stream", gridStream) &&
        write(folder, "grid-cut.stream", gridStream.left(gridStream.size() / 2)) &&
        write(folder, "grid.xml", xmlText(*grid).toUtf8()) &&
        write(folder, "recordgrid.stream", recordStream) &&
        write(folder, "recordgrid-cut.stream", recordStream.left(recordStream.size() / 2)) &&
        write(folder, "recordgrid.xml", xmlText(*recordGrid).toUtf8());
    return written ? 0 : 1;
}
