/*
 * Converts a sub-model definition to and from XML as text, file, variant and stream text, and
 * tests whether it fits a given model. Each XML input is parsed by parseOrRaise and ends in the
 * element overload of readXML; each XML output starts from document(), which fills a new document
 * through writeXML. The stream text takes its own path, through saveToStream and loadFromStream.
 */
#include "CTVQSubModelInfo.h"

#include "TVQEngineApi.h"
#include "TVQEngineUtils.h"
#include "TVQException.h"
#include "TVQFieldSchemas.h"
#include "TVQModel.h"
#include "TVQSubModelXml.h"
#include "TVQTable.h"
#include "TVQTableSchema.h"
#include "XKQStreamHelpers.h"
#include "XKQTr.h"
#include "XKQXml.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextCodec>

namespace {

QString rootName()
{
    return QStringLiteral("o:SubModelInfo");
}

// Parses with namespace processing off: the format's prefixes are never declared.
QDomDocument parseOrRaise(const QByteArray &bytes, const QString &source)
{
    QDomDocument document;
    QString message;
    int line = 0;
    int column = 0;
    // The four values go into one arg() call, so a percent sign in a file name or parser message
    // is not taken for a placeholder.
    if (!document.setContent(bytes, false, &message, &line, &column))
        raiseTVQException(
            TVQ::tr("%1 is no sub-model definition: %2 (line %3, column %4)")
                .arg(source, message, QString::number(line), QString::number(column)));
    return document;
}

// A table without a name takes nothing from the model; the engine raises for a missing table.
bool hasTableAndFields(const TVQModel &model, const TVQSubModelTableInfo &table)
{
    if (table.tableName().isEmpty())
        return true;
    const TVQTable found = model.tableByName(table.databaseName(), table.tableName());
    if (found.isEmpty())
        return false;
    const TVQFieldSchemas schemas = found.tableSchema().fieldSchemas();
    const TVQSubModelFieldInfos &fields = table.fieldInfos();
    for (int f = 0; f < fields.count(); ++f) {
        const TVQSubModelFieldInfo *field = fields.at(f);
        // The "*" entry and fields marked as new need no counterpart in the model. Any other field
        // name has to be found in the table's schema, and the first one that is not ends the test.
        if (field->fieldName() != QLatin1String("*") && !field->isNewField() &&
            schemas.indexOf(field->fieldName()) < 0)
            return false;
    }
    return true;
}

// KOI8-R assigns a character to each of the 256 byte values, so arbitrary stream bytes can pass
// through a QString and come back unchanged. With UTF-8, invalid sequences would be lost.
QTextCodec *byteCodec()
{
    return QTextCodec::codecForName("KOI8-R");
}

} // namespace

CTVQSubModelInfo::CTVQSubModelInfo() = default;

CTVQSubModelInfo::~CTVQSubModelInfo() = default;

HRESULT CTVQSubModelInfo::DoQueryInterface(const IID &iid, void **out)
{
    if (out && iid == iidITVQSubModelInfo())
        return answerInterface(this, static_cast<ITVQSubModelInfo *>(this), out);
    return GInterfaceObject::DoQueryInterface(iid, out);
}

void CTVQSubModelInfo::setXMLText(const QString &text)
{
    QDomDocument parsed;
    // On a parse error, readXML still runs with a null element before the error goes on to the
    // caller. loadFromFile and setXMLVariant differ: there the error leaves before readXML is
    // reached.
    try {
        parsed = parseOrRaise(text.toUtf8(), TVQ::tr("The text"));
    } catch (...) {
        readXML(QDomElement());
        throw;
    }
    readXML(parsed);
}

QString CTVQSubModelInfo::xmlText()
{
    return toXmlText();
}

QString CTVQSubModelInfo::toXmlText() const
{
    return tvqsubmodel::documentText(document(), 1);
}

QDomDocument CTVQSubModelInfo::document() const
{
    QDomDocument document = createXMLDocument();
    writeXML(document);
    return document;
}

void CTVQSubModelInfo::readXML(const QDomDocument &document)
{
    readXML(document.documentElement());
}

void CTVQSubModelInfo::readXML(const QDomElement &element)
{
    tvqsubmodel::readDefinitionXml(element, *this);
}

void CTVQSubModelInfo::writeXML(QDomDocument &document) const
{
    QDomElement root = document.documentElement();
    // The root is created only when the document has none; an existing root is filled whatever its
    // name.
    if (root.isNull()) {
        root = document.createElement(rootName());
        document.appendChild(root);
    }
    writeXML(root);
}

void CTVQSubModelInfo::writeXML(QDomElement &element) const
{
    tvqsubmodel::writeDefinitionXml(element, *this);
}

void CTVQSubModelInfo::loadFromFile(const QString &fileName)
{
    if (!QFileInfo::exists(fileName))
        raiseTVQExceptionFmt(TVQ::tr("SubModelInfo configuration file %s does not exist"),
                             fileName);
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        raiseTVQExceptionFmt(TVQ::tr("File [%s] cannot be read"), fileName);
    readXML(parseOrRaise(file.readAll(), fileName));
}

void CTVQSubModelInfo::saveToFile(const QString &fileName) const
{
    const QFileInfo info(fileName);
    // isWritable() is also false for a file that does not exist, so the existence test is needed
    // to let new files through.
    if (info.exists() && !info.isWritable())
        raiseTVQExceptionFmt(TVQ::tr("File [%s] is read-only"), fileName);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves the old file in place.
    QSaveFile file(fileName);
    openFileOrRaise(file, QIODevice::WriteOnly);
    writeExactly(&file, tvqsubmodel::documentText(document(), 4).toUtf8());
    commitFileOrRaise(file);
}

QVariant CTVQSubModelInfo::xmlVariant() const
{
    return tvqsubmodel::documentText(document(), 4);
}

void CTVQSubModelInfo::setXMLVariant(const QVariant &value)
{
    readXML(parseOrRaise(value.toString().toUtf8(), TVQ::tr("The value")));
}

QString CTVQSubModelInfo::streamText() const
{
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    saveToStream(&buffer);
    // data() returns the whole buffer regardless of the position that saving left behind.
    return byteCodec()->toUnicode(buffer.data());
}

void CTVQSubModelInfo::setStreamText(const QString &text)
{
    QByteArray bytes = byteCodec()->fromUnicode(text);
    // The buffer works on bytes directly and does not own it, so bytes has to outlive it.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    loadFromStream(&buffer);
}

// Tests in two stages: each table and field is looked up in the model first, and only if all are
// found is the engine asked to build the sub-model. An XKQException in either stage counts as not
// fitting and gives false.
bool CTVQSubModelInfo::checkInModel(const TVQModel &model)
{
    try {
        for (int t = 0; t < m_tableInfos.count(); ++t) {
            if (!hasTableAndFields(model, *m_tableInfos.at(t)))
                return false;
        }
        // The engine builds sub-models from definitions of its own, which take this one's text.
        const TVQSubModelDef engineDef = tvq::getEngine().createSubModelDef();
        engineDef.setXMLText(toXmlText());
        return !model.getSubModel(engineDef).isEmpty();
    } catch (const XKQException &) {
        return false;
    }
}
