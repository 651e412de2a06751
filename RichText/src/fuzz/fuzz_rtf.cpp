// Fuzz target: any bytes through the RTF reader into a text document, as a rich-text cell is
// painted. The reader must end on every input without crashing or allocating without bound.
#include "TextDocumentRtfOutput.h"
#include "rtfreader.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QTextDocument>

#include <cstddef>
#include <cstdint>

// Qt's offscreen platform plug-in never frees its screen; the tests' suppressions
// (tests/support/lsan.supp) name it too. Nothing of ours belongs here.
extern "C" const char *__lsan_default_suppressions()
{
    return "leak:libqoffscreen.so\n";
}

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // Documents need fonts, fonts need an application object.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    // Arbitrary bytes raise a diagnostic at nearly every word; printing them only slows the run.
    QLoggingCategory::setFilterRules(QStringLiteral("loftwise.rtf.debug=false"));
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
