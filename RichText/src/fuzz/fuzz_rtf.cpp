// Fuzz target: any bytes through the RTF reader into a text document, as a rich-text cell is
// painted. The reader must end on every input without crashing or allocating without bound.
#include "TextDocumentRtfOutput.h"
#include "rtfreader.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QTextDocument>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // Documents need fonts, fonts need an application object. It lives to the end of the
    // process: destroyed at exit, the platform plug-in leaves objects behind that the leak
    // check would report.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication *const app = new QGuiApplication(*argc, *argv);
    Q_UNUSED(app);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    QBuffer buffer(&bytes);
    RtfReader::Reader reader;
    if (!reader.openDevice(&buffer))
        return 0;
    QTextDocument document;
    RtfReader::TextDocumentRtfOutput output(&document);
    reader.parseTo(&output);
    return 0;
}
