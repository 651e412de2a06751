// Fuzz target: arbitrary bytes as a command log. Attaching, listing, stepping and visiting must
// end with a result or a TVQException, never a crash or an unbounded allocation.
#include "TVQCustomCommandLog.h"
#include "TVQDatabase.h"
#include "TVQEngineApi.h"
#include "TVQEngineUtils.h"
#include "TVQEnums.h"
#include "TVQFieldSchema.h"
#include "TVQFieldSchemas.h"
#include "TVQRecord.h"
#include "TVQTable.h"
#include "TVQTableSchema.h"
#include "TVQTables.h"

#include <QBuffer>
#include <QDir>

namespace {

// Builds a model with one table T, one string field and one record. The schema is made in design
// mode, and the mode switches to operating before the record is added.
TVQModel fixtureModel()
{
    using namespace tvq;
    setDefaultEngineFileName(
        QDir(QStringLiteral(LOFTWISE_PROGRAM_DIR)).filePath(CTVQEngineUtils::libraryFileName()));
    TVQModel model = getEngine().createModel(false);
    model.setMode(mmDesign);
    const TVQDatabase db = model.createDatabase(QStringLiteral("DB"), QString());
    model.addDatabase(db);
    const TVQTable table = db.tables().createTable(tkNormalTable);
    table.setName(QStringLiteral("T"));
    const TVQFieldSchema name = table.tableSchema().fieldSchemas().createFieldSchema(fkNormalData);
    name.setFieldName(QStringLiteral("Name"));
    name.setDataType(dtString);
    db.tables().addTable(table);
    model.setMode(mmOperating);
    table.addRecordWithValues(QStringLiteral("Name"), QStringLiteral("one"));
    return model;
}

struct Counter : ITVQVisitCommandProc
{
    int visits = 0;
    void visit(const TVQModel &, const TVQCommand &, bool) override { ++visits; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // Built on the first call and shared by all later ones, so whatever a step applies to it
    // carries over to the next input.
    static const TVQModel model = fixtureModel();
    // A deep copy, because the log may write to its device while the input is const. An empty
    // input gives an empty device, which attaching turns into a bare header.
    QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    QBuffer device(&bytes);
    device.open(QIODevice::ReadWrite);
    try {
        // Constructed inside the try because attaching already throws on a bad header. The device
        // is on the stack, so the log must not own it.
        TVQCustomCommandLog log(&device, model, false);
        QStringList texts;
        log.undoTexts(8, texts);
        log.redoTexts(8, texts);
        Counter counter;
        log.visitChanges(&counter);
        // Steps back until undo returns -1 for nothing left, then forward the same way, so records
        // on both sides of the cursor get read.
        while (log.undo() >= 0) {
        }
        while (log.redo() >= 0) {
        }
    } catch (const TVQException &) {
    }
    return 0;
}
