#include "TvqFile.h"

#include "ExtPropDefs.h"
#include "Model.h"
#include "ModelStream.h"
#include "TVQException.h"
#include "XKQTr.h"

#include <QFile>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <zlib.h>

#include <algorithm>
#include <limits>
#include <new>

namespace tvqe::tvqfile {

namespace {

const QLatin1String modelNamespace("urn:loftwise:tvq:model");
const QLatin1String propertyNamespace("urn:loftwise:tvq:property");
// The largest model one byte array can hold (its header and terminator share the int range).
constexpr qint64 maxModelSize =
    qint64(std::numeric_limits<int>::max()) - qint64(sizeof(QByteArrayData)) - 1;
// Deflate cannot expand data by more than 1032 to 1; the slack covers zlib's header and tail.
constexpr qint64 maxExpansion = 1032;
constexpr qint64 expansionSlack = 64;

[[noreturn]] void refuse(const QString &path, const QString &why)
{
    throw TVQException(tvqTr("Invalid record database file %1: %2").arg(path, why));
}

QByteArray compress(const QByteArray &data)
{
    uLongf size = compressBound(uLong(data.size()));
    QByteArray out(int(size), Qt::Uninitialized);
    if (compress2(reinterpret_cast<Bytef *>(out.data()), &size,
                  reinterpret_cast<const Bytef *>(data.constData()), uLong(data.size()), 6) != Z_OK)
        throw TVQException(tvqTr("Compressing the model failed"));
    out.resize(int(size));
    return out;
}

// The model data; the announced size is bounded before anything is allocated for it.
QByteArray uncompress(const QByteArray &data, qint64 expected, const QString &path)
{
    if (expected < 0 || expected > data.size() * maxExpansion + expansionSlack)
        refuse(path, tvqTr("model size %1 does not match the data").arg(expected));
    if (expected > maxModelSize)
        refuse(path, tvqTr("model size %1 is larger than the largest model (%2 bytes)")
                         .arg(expected)
                         .arg(maxModelSize));
    QByteArray out;
    try {
        out = QByteArray(int(expected), Qt::Uninitialized);
    } catch (const std::bad_alloc &) {
        refuse(path, tvqTr("not enough memory for a model of %1 bytes").arg(expected));
    }
    uLongf size = uLongf(expected);
    const int rc =
        ::uncompress(reinterpret_cast<Bytef *>(out.data()), &size,
                     reinterpret_cast<const Bytef *>(data.constData()), uLong(data.size()));
    if (rc != Z_OK || qint64(size) != expected)
        refuse(path, tvqTr("the model data is damaged"));
    return out;
}

void writeExtProps(QXmlStreamWriter &xml, ExtPropDefs &defs)
{
    xml.writeStartElement(modelNamespace, QStringLiteral("ExtPropDefs"));
    for (int i = 0; i < defs.count(); ++i) {
        ITVQExtPropDef *def = defs.item(i);
        xml.writeStartElement(propertyNamespace, QStringLiteral("ExtPropDef"));
        xml.writeTextElement(propertyNamespace, QStringLiteral("Code"), def->code());
        xml.writeTextElement(propertyNamespace, QStringLiteral("Value"), def->value());
        xml.writeEndElement();
        def->Release();
    }
    xml.writeEndElement();
}

} // namespace

void save(Model &model, const QString &path)
{
    // The raw stream goes as soon as it is packed: a large model's copies would not fit beside it.
    QByteArray data = stream::saveModel(model, true);
    const int size = data.size();
    const QByteArray packed = compress(data).toBase64();
    data = QByteArray();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw TVQException(tvqTr("Cannot write file %1: %2").arg(path, file.errorString()));
    QXmlStreamWriter xml(&file);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeNamespace(modelNamespace, QStringLiteral("c"));
    xml.writeNamespace(propertyNamespace, QStringLiteral("a"));
    xml.writeStartElement(modelNamespace, QStringLiteral("RecordDatabase"));
    xml.writeAttribute(QStringLiteral("Version"), QString::number(stream::formatVersion));
    xml.writeAttribute(QStringLiteral("Name"), model.name());
    writeExtProps(xml, model.extProps());
    xml.writeStartElement(modelNamespace, QStringLiteral("Data"));
    xml.writeAttribute(QStringLiteral("Encoding"), QStringLiteral("zlib+base64"));
    xml.writeAttribute(QStringLiteral("Size"), QString::number(size));
    // In slices: the text is the same, without a wide copy of all of it.
    constexpr int slice = 1 << 20;
    for (int at = 0; at < packed.size(); at += slice)
        xml.writeCharacters(
            QString::fromLatin1(packed.constData() + at, std::min(slice, packed.size() - at)));
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    if (xml.hasError() || !file.commit())
        throw TVQException(tvqTr("Cannot write file %1: %2").arg(path, file.errorString()));
    model.setModified(false);
}

void load(Model &model, const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw TVQException(tvqTr("Cannot open file %1: %2").arg(path, file.errorString()));
    QXmlStreamReader xml(&file);
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("RecordDatabase") ||
        xml.namespaceUri() != modelNamespace)
        refuse(path, tvqTr("not a record database"));
    QByteArray packed;
    qint64 size = -1;
    bool found = false;
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("Data") && xml.namespaceUri() == modelNamespace) {
            bool ok = false;
            size = xml.attributes().value(QLatin1String("Size")).toLongLong(&ok);
            if (!ok)
                refuse(path, tvqTr("no model size"));
            packed = QByteArray::fromBase64(xml.readElementText().toLatin1());
            found = true;
        } else {
            xml.skipCurrentElement();
        }
    }
    if (xml.hasError())
        refuse(path, xml.errorString());
    if (!found)
        refuse(path, tvqTr("no model data"));
    stream::loadModel(model, uncompress(packed, size, path));
}

} // namespace tvqe::tvqfile
