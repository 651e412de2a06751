/*
 * Viewpoints are exported to an XML file and imported from it, as folder elements with their
 * viewpoints inside and loose viewpoints directly under the root element. Only name, camera and
 * remark travel; ids and loader rows do not. write() builds the whole document before it opens the
 * target. read() first parses everything into memory, then replaces the listed folders and
 * viewpoints in one transaction, so neither a bad file nor a failing table change leaves a partial
 * import.
 */
#include "DLXViewPointXml.h"

#include "DLXObjectId.h"
#include "DLXViewPointStore.h"
#include "DLXViewPointTransaction.h"
#include "TVQRecord.h"
#include "TVQTable.h"

#include <QCoreApplication>
#include <QDomDocument>
#include <QFile>
#include <QSaveFile>
#include <QTextStream>

namespace {

// Writing and reading share these tags, so changing one makes files written earlier unreadable.
const QString kRootTag = QStringLiteral("root");
const QString kFolderTag = QStringLiteral("folder");
const QString kViewPointTag = QStringLiteral("viewPoint");
// A folder's name is an attribute, while a viewpoint's name is a child element called "name".
const QString kNameAttribute = QStringLiteral("Name");
// Element names and the record fields they hold.
const std::pair<QString, QString> kViewPointFields[] = {
    {QStringLiteral("name"), QStringLiteral("Name")},
    {QStringLiteral("cameraParams"), QStringLiteral("CameraParameter")},
    {QStringLiteral("remark"), QStringLiteral("Remark")},
};

struct ViewPointXmlTexts
{
    // The messages are looked up in this window's translation context; under another context they
    // would lose their translations.
    Q_DECLARE_TR_FUNCTIONS(DLXViewPointManageWindow)
};

// The text without the characters XML 1.0 cannot hold (the control characters but tab and line
// breaks, lone surrogates, U+FFFE and U+FFFF), for which a reader refuses the whole file.
QString xmlCharacters(const QString &text)
{
    QString kept;
    kept.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const char16_t u = c.unicode();
        // A valid pair is kept whole here because the test below rejects each half alone. D83D
        // DE00 is appended as two units and i moves one further; D83D followed by "A" loses the
        // D83D and keeps the "A".
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            kept.append(c).append(text.at(++i)); // U+10000 and above
        else if (u == 0x9 || u == 0xA || u == 0xD || (u >= 0x20 && u <= 0xFFFD && !c.isSurrogate()))
            kept.append(c);
    }
    return kept;
}

void appendViewPointElement(QDomDocument &document, QDomElement &parent, const TVQRecord &record)
{
    QDomElement viewPoint = document.createElement(kViewPointTag);
    for (const auto &field : kViewPointFields) {
        QDomElement child = document.createElement(field.first);
        child.appendChild(document.createTextNode(xmlCharacters(record.asString(field.second))));
        viewPoint.appendChild(child);
    }
    parent.appendChild(viewPoint);
}

// One viewpoint as read from the file, before anything is written.
struct ReadViewPoint
{
    int folder; // index into the folder names, -1 for none
    // Indexed like kViewPointFields; a further field there needs this size and the loops up to 3
    // changed as well.
    QString texts[3];
};

ReadViewPoint readViewPointElement(int folder, const QDomElement &element)
{
    ReadViewPoint viewPoint{folder, {}};
    // An element that is absent yields an empty text, so a viewpoint without a remark is still
    // read.
    for (int i = 0; i < 3; ++i)
        viewPoint.texts[i] = element.firstChildElement(kViewPointFields[i].first).text();
    return viewPoint;
}

} // namespace

bool DLXViewPointXml::write(const QString &path) const
{
    const TVQTable groups = m_store.table(QStringLiteral("ViewPointGroup"));
    const TVQTable viewPoints = m_store.table(QStringLiteral("ViewPoint"));
    // This refusal comes before the target is opened, so an existing file stays as it is.
    if (groups.isEmpty() || viewPoints.isEmpty())
        return false;
    QDomDocument document;
    QDomElement root = document.createElement(kRootTag);
    document.appendChild(root);
    // viewPointList() leaves out the project's last viewpoint, so it is not exported.
    const auto appendViewPoints = [&](QDomElement &parent, quint64 folderId) {
        QStringList names;
        for (const quint64 id : m_store.viewPointList(folderId, names, false))
            appendViewPointElement(document, parent,
                                   viewPoints.locate(QStringLiteral("ViewPointID"), QVariant(id)));
    };
    QStringList folderNames;
    const QList<quint64> folders = m_store.groupList(folderNames, false);
    for (int i = 0; i < folders.size(); ++i) {
        QDomElement folder = document.createElement(kFolderTag);
        folder.setAttribute(kNameAttribute, xmlCharacters(folderNames[i]));
        appendViewPoints(folder, folders[i]);
        root.appendChild(folder);
    }
    appendViewPoints(root, DLXViewPointStore::kWithoutFolder);

    // The data goes to a temporary file that replaces the target only in commit(), so a failed
    // write keeps the previous file.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    QTextStream out(&file);
    // The document carries no XML declaration, so its encoding has to be UTF-8, which readers
    // assume by default.
    out.setCodec("UTF-8");
    document.save(out, 2);
    // The stream's buffer must reach the file before commit(); the stream itself is destroyed only
    // after it.
    out.flush();
    return file.commit();
}

bool DLXViewPointXml::read(const QString &path, QString &error)
{
    QFile file(path);
    if (!m_store.project()) {
        error = ViewPointXmlTexts::tr("No project is open.");
        return false;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        error = ViewPointXmlTexts::tr("The file \"%1\" cannot be read.").arg(path);
        return false;
    }
    QDomDocument document;
    QString parseError;
    int line = 0;
    // Well-formed XML with another root tag is refused as well, before any table is touched.
    if (!document.setContent(&file, &parseError, &line) ||
        document.documentElement().tagName() != kRootTag) {
        error = ViewPointXmlTexts::tr("The file \"%1\" is no viewpoint file (line %2: %3).")
                    .arg(path)
                    .arg(line)
                    .arg(parseError);
        return false;
    }
    QStringList folderNames;
    QList<ReadViewPoint> read;
    const QDomNodeList folders = document.documentElement().elementsByTagName(kFolderTag);
    for (int i = 0; i < folders.size(); ++i) {
        const QDomElement folder = folders.at(i).toElement();
        folderNames << folder.attribute(kNameAttribute);
        // Only direct children are taken. Folders are found at any depth, so a nested one is read
        // as a folder of its own and its viewpoints are not counted twice.
        for (QDomElement child = folder.firstChildElement(kViewPointTag); !child.isNull();
             child = child.nextSiblingElement(kViewPointTag))
            read << readViewPointElement(folderNames.size() - 1, child);
    }
    // This finds the viewpoints inside folders too, and the parent check skips those already read.
    // Two folders with one viewpoint each and one loose viewpoint give the folder indexes 0, 1 and
    // -1.
    const QDomNodeList loose = document.documentElement().elementsByTagName(kViewPointTag);
    for (int i = 0; i < loose.size(); ++i) {
        const QDomElement element = loose.at(i).toElement();
        if (element.parentNode().toElement().tagName() != kFolderTag)
            read << readViewPointElement(-1, element);
    }

    // From here on an error that leaves the function rolls everything back, the deletions
    // included.
    DLXViewPointTransaction transaction(m_store.project());
    QStringList names;
    // Taken before the folders go, so it holds just the viewpoints that were loose. The last
    // viewpoint is not in this list and is not deleted through it.
    QList<quint64> old = m_store.viewPointList(DLXViewPointStore::kWithoutFolder, names, false);
    QStringList oldFolderNames;
    for (const quint64 folderId : m_store.groupList(oldFolderNames, false))
        m_store.deleteGroup(folderId);
    for (const quint64 id : old)
        m_store.deleteViewPoint(id);

    const TVQTable groups = m_store.table(QStringLiteral("ViewPointGroup"));
    const TVQTable viewPoints = m_store.table(QStringLiteral("ViewPoint"));
    // Runs parallel to folderNames. The folders are stored first so that a viewpoint with folder 1
    // can take folderIds[1].
    QList<quint64> folderIds;
    for (const QString &name : qAsConst(folderNames)) {
        TVQRecord group = groups.newRecord();
        folderIds << newObjectId();
        group.setAsUInt64(QStringLiteral("ViewPointGroupID"), folderIds.last());
        group.setAsString(QStringLiteral("Name"), name);
        groups.appendRecord(group);
    }
    for (const ReadViewPoint &viewPoint : qAsConst(read)) {
        TVQRecord record = viewPoints.newRecord();
        for (int i = 0; i < 3; ++i)
            record.setAsString(kViewPointFields[i].second, viewPoint.texts[i]);
        // A loose viewpoint keeps the group field as newRecord() left it.
        if (viewPoint.folder >= 0)
            record.setAsUInt64(QStringLiteral("ViewPointGroupID"), folderIds[viewPoint.folder]);
        // The file holds no ids, so every viewpoint gets a new one, and ids noted before the
        // import no longer lead to these records.
        record.setAsUInt64(QStringLiteral("ViewPointID"), newObjectId());
        viewPoints.appendRecord(record);
    }
    transaction.commit();
    return true;
}
