#include "TvqFile.h"

#include "ExtPropDefs.h"
#include "Model.h"
#include "ModelStream.h"
#include "ReasonedSaveFile.h"
#include "TVQException.h"
#include "XKQTr.h"

#include <QFile>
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
    throw TVQException(TVQ::tr("Invalid record database file %1: %2").arg(path, why));
}

// The save's progress in thousandths: writing the records, packing them, storing the text.
constexpr int progressTotal = 1000;
constexpr int recordsWrittenAt = 500;
constexpr int packedAt = 850;
// Pieces of the model between two reports while packing and storing it.
constexpr int progressSlice = 1 << 13;

// zlib's stream of the data at level 6 (what compress2 writes), packed in slices so that the
// caller hears how far it has come (packed bytes of the data's size).
QByteArray compress(const QByteArray &data, const std::function<void(qint64 packed)> &packed)
{
    z_stream zip{};
    if (deflateInit(&zip, 6) != Z_OK)
        throw TVQException(TVQ::tr("Compressing the model failed"));
    QByteArray out(int(compressBound(uLong(data.size()))), Qt::Uninitialized);
    zip.next_out = reinterpret_cast<Bytef *>(out.data());
    zip.avail_out = uInt(out.size());
    int rc = Z_OK;
    for (qint64 at = 0; rc == Z_OK;) {
        const qint64 slice = std::min<qint64>(progressSlice, data.size() - at);
        zip.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData() + at));
        zip.avail_in = uInt(slice);
        at += slice;
        rc = deflate(&zip, at < data.size() ? Z_NO_FLUSH : Z_FINISH);
        if (rc == Z_OK && zip.avail_in != 0)
            rc = Z_BUF_ERROR; // the bound was too small: cannot happen
        if (packed)
            packed(at);
    }
    const uLong size = zip.total_out;
    deflateEnd(&zip);
    if (rc != Z_STREAM_END)
        throw TVQException(TVQ::tr("Compressing the model failed"));
    out.resize(int(size));
    return out;
}

// The model data; the announced size is bounded before anything is allocated for it.
QByteArray uncompress(const QByteArray &data, qint64 expected, const QString &path)
{
    if (expected < 0 || expected > data.size() * maxExpansion + expansionSlack)
        refuse(path, TVQ::tr("model size %1 does not match the data").arg(expected));
    if (expected > maxModelSize)
        refuse(path, TVQ::tr("model size %1 is larger than the largest model (%2 bytes)")
                         .arg(expected)
                         .arg(maxModelSize));
    QByteArray out;
    try {
        out = QByteArray(int(expected), Qt::Uninitialized);
    } catch (const std::bad_alloc &) {
        refuse(path, TVQ::tr("not enough memory for a model of %1 bytes").arg(expected));
    }
    uLongf size = uLongf(expected);
    const int rc =
        ::uncompress(reinterpret_cast<Bytef *>(out.data()), &size,
                     reinterpret_cast<const Bytef *>(data.constData()), uLong(data.size()));
    if (rc != Z_OK || qint64(size) != expected)
        refuse(path, TVQ::tr("the model data is damaged"));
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

void save(Model &model, const QString &path, const std::function<void(int, int)> &progress)
{
    // Each thousandth once.
    int reported = -1;
    const auto report = [&progress, &reported](qint64 done, qint64 of, int from, int to) {
        const int now = from + int((to - from) * std::min(done, of) / std::max<qint64>(of, 1));
        if (progress && now != reported) {
            reported = now;
            progress(now, progressTotal);
        }
    };
    const qint64 records = stream::recordCount(model);
    // The raw stream goes as soon as it is packed: a large model's copies would not fit beside it.
    QByteArray data = stream::saveModel(
        model, true, [&](qint64 written) { report(written, records, 0, recordsWrittenAt); });
    const int size = data.size();
    const QByteArray packed = compress(data, [&](qint64 done) {
                                  report(done, size, recordsWrittenAt, packedAt);
                              }).toBase64();
    data = QByteArray();
    vmk::ReasonedSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw TVQException(TVQ::tr("Cannot write file %1: %2").arg(path, file.errorString()));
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
    constexpr int slice = progressSlice;
    for (int at = 0; at < packed.size(); at += slice) {
        xml.writeCharacters(
            QString::fromLatin1(packed.constData() + at, std::min(slice, packed.size() - at)));
        report(at + slice, packed.size(), packedAt, progressTotal);
    }
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    // Flushed first: a failed write keeps its reason only until the commit closes the file.
    if (xml.hasError() || !file.flush() || !file.commit())
        throw TVQException(TVQ::tr("Cannot write file %1: %2").arg(path, file.errorString()));
    report(1, 1, progressTotal, progressTotal);
    model.setModified(false);
}

void load(Model &model, const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw TVQException(TVQ::tr("Cannot open file %1: %2").arg(path, file.errorString()));
    QXmlStreamReader xml(&file);
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("RecordDatabase") ||
        xml.namespaceUri() != modelNamespace)
        refuse(path, TVQ::tr("not a record database"));
    QByteArray packed;
    qint64 size = -1;
    bool found = false;
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("Data") && xml.namespaceUri() == modelNamespace) {
            bool ok = false;
            size = xml.attributes().value(QLatin1String("Size")).toLongLong(&ok);
            if (!ok)
                refuse(path, TVQ::tr("no model size"));
            packed = QByteArray::fromBase64(xml.readElementText().toLatin1());
            found = true;
        } else {
            xml.skipCurrentElement();
        }
    }
    if (xml.hasError())
        refuse(path, xml.errorString());
    if (!found)
        refuse(path, TVQ::tr("no model data"));
    stream::loadModel(model, uncompress(packed, size, path));
}

} // namespace tvqe::tvqfile
