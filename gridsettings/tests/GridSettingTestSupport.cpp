/*
 * Builds layout documents whose field settings accept names of identifier form, and carries
 * documents to and from their stored forms. create() makes a document and then calls createParts,
 * whose overrides install the column or record parts; those parts in turn make the field settings
 * with the relaxed name check. The remaining helpers turn a document into stream bytes or XML text
 * and load it back from either.
 */
#include "GridSettingTestSupport.h"

#include "GMemoryStream.h"
#include "XKQFilterRows.h"
#include "XKQGridSettingXMLBaseReader.h"
#include "XKQRecordSettings.h"
#include "XKQTableSettings.h"
#include "XKQTitleRows.h"
#include "XKQXml.h"

#include <QDomDocument>
#include <QRegularExpression>

namespace {

// A letter or underscore must come first, so "Width_2" passes while "2Width" and the empty name
// fail.
bool isFieldName(const QString &name)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return pattern.match(name).hasMatch();
}

} // namespace

bool NamedFieldSetting::isValidFieldName(const QString &name) const
{
    return isFieldName(name);
}

bool NamedFieldSetting::isValidLinkedFieldName(const QString &name) const
{
    return isFieldName(name);
}

XKQFieldSetting *NamedColSettings::createFieldSetting(XKQFieldSettings *owner)
{
    return new NamedFieldSetting(owner);
}

std::unique_ptr<NamedGridSetting> NamedGridSetting::create()
{
    // The constructor alone installs no parts here, so createParts has to run before the document
    // is handed out.
    std::unique_ptr<NamedGridSetting> setting(new NamedGridSetting);
    setting->createParts();
    return setting;
}

void NamedGridSetting::createParts()
{
    // Only the column part is a Named class, because it is the one that makes field settings; the
    // other three are the plain ones.
    installParts(new NamedColSettings(this), new XKQTitleRows(this), new XKQFilterRows(this),
                 new XKQTableSettings(this));
}

bool NamedRecordFieldSetting::isValidFieldName(const QString &name) const
{
    return isFieldName(name);
}

bool NamedRecordFieldSetting::isValidLinkedFieldName(const QString &name) const
{
    return isFieldName(name);
}

XKQRecordFieldSetting *NamedRecordFieldSettings::createRecordFieldSetting()
{
    return new NamedRecordFieldSetting(this);
}

std::unique_ptr<NamedRecordGridSetting> NamedRecordGridSetting::create()
{
    std::unique_ptr<NamedRecordGridSetting> setting(new NamedRecordGridSetting);
    setting->createParts();
    return setting;
}

void NamedRecordGridSetting::createParts()
{
    installParts(new XKQRecordSettings(this), new NamedRecordFieldSettings(this));
}

std::unique_ptr<XKQGridSetting> newGridSetting()
{
    return std::unique_ptr<XKQGridSetting>(XKQGridSetting::createGridSetting());
}

std::unique_ptr<XKQRecordGridSetting> newRecordGridSetting()
{
    return std::unique_ptr<XKQRecordGridSetting>(XKQRecordGridSetting::createRecordGridSetting());
}

QByteArray streamBytes(const XKQCustomGridSetting &setting)
{
    GMemoryStream stream(QIODevice::ReadWrite);
    setting.saveToStream(&stream);
    return stream.data();
}

void loadStream(XKQCustomGridSetting &setting, const QByteArray &bytes)
{
    // The stream is given the address of an array, so this copy has to live until the load has
    // finished.
    QByteArray data = bytes;
    GMemoryStream stream(&data, false, QIODevice::ReadOnly);
    setting.loadFromStream(&stream);
}

QString xmlText(const XKQCustomGridSetting &setting)
{
    QDomDocument document = createXMLDocument();
    setting.saveToXml(document);
    return document.toString(4);
}

void loadXml(XKQCustomGridSetting &setting, const QString &text)
{
    setting.loadFromXml(XKQGridSettingXMLBaseReader::parseText(text));
}

QByteArray hexBytes(const char *hex)
{
    // Spaces only group the digits for the reader: "0141 0100" gives the four bytes 01 41 01 00.
    return QByteArray::fromHex(QByteArray(hex).replace(' ', ""));
}
