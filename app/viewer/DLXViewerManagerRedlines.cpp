// The viewer manager's red-lines and mark-up results: red-lines stored with the current
// viewpoint (a SimpleEdo row and its ViewpointRedlines link, written as one operation), built
// again from the records, shown for their viewpoint and deleted with it; and the measured
// results that the user may turn into red-lines.
#include "DLXViewerManager.h"

#include "DLXAppContext.h"
#include "DLXCameraParameter.h"
#include "DLXMessages.h"
#include "DLXProject.h"
#include "DLXRedlineNodes.h"
#include "TVQModel.h"
#include "TVQRecord.h"
#include "TVQRecordList.h"
#include "TVQTable.h"

#include <CGroupNode.h>
#include <CScene.h>
#include <CViewer.h>
#include <ObjectIdGenerator.h>

#include <exception>

namespace {

const std::wstring kRedlineViewpoint = L"CurViewPointID";
// The tables that can link a red-line, in search order: deleteRedline stops at the first one that
// holds a link to the id.
const char *const kRedlineLinkTables[] = {"ViewpointRedlines", "ClashRedline"};

QString redlineFontPath()
{
    return appContext() ? appContext()->vectorTextFontPath() : QString();
}

TVQRecordList redlineLinksOf(DLXProject &project, quint64 viewpointId)
{
    const TVQTable links = project.table(QStringLiteral("ViewpointRedlines"));
    return links.isEmpty()
               ? TVQRecordList()
               : links.selectRecords(QStringLiteral("ViewPointID = %1").arg(viewpointId));
}

} // namespace

// Collects ids over both link tables, so an id linked twice comes out twice. The callers allow for
// that: a repeated id finds its node already in the view, or is hidden or shown again to the same
// effect.
std::vector<quint64> DLXViewerManager::redlineIds() const
{
    std::vector<quint64> ids;
    for (const char *name : kRedlineLinkTables) {
        const TVQTable links = project()->table(QLatin1String(name));
        for (int i = 0; !links.isEmpty() && i < links.recordCount(); ++i)
            ids.push_back(links.record(i).asUInt64(QStringLiteral("SimpleEdoID")));
    }
    return ids;
}

// Shows a node as a red-line and, when id is 0, also makes an id and writes the records. A
// non-zero id stands for a red-line that has its rows already, as in rebuildRedlineGraphics, so
// nothing is stored and shape is not read.
quint64 DLXViewerManager::saveRedline(vmk::CSceneNode *node, const QString &shape, quint64 id)
{
    const bool isNew = id == 0;
    if (isNew)
        id = vmk::newObjectId();
    node->Tag().SetObjID(id);
    m_view->addSceneObject(node);
    m_redlineIds.insert(id);
    const quint64 viewpoint = currentId(kRedlineViewpoint);
    // Without a current viewpoint there is nothing to link to, so the red-line lives in the view
    // alone and no row is written.
    if (isNew && viewpoint != kNone) {
        const TVQModel model = project()->model();
        model.beginOperation();
        try {
            TVQRecord redline = project()->table(QStringLiteral("SimpleEdo")).newRecord();
            redline.setAsUInt64(QStringLiteral("SimpleEdoID"), id);
            redline.setAsString(QStringLiteral("Shape"), shape);
            project()->table(QStringLiteral("SimpleEdo")).appendRecord(redline);
            const TVQTable links = project()->table(QStringLiteral("ViewpointRedlines"));
            TVQRecord link = links.newRecord();
            link.setAsUInt64(QStringLiteral("ViewPointID"), viewpoint);
            link.setAsUInt64(QStringLiteral("SimpleEdoID"), id);
            links.appendRecord(link);
            // The viewpoint takes over the present camera, so that its stored camera matches the
            // one the red-line was saved under. Comparing the texts first spares a write when they
            // are equal.
            const TVQRecord record = project()
                                         ->table(QStringLiteral("ViewPoint"))
                                         .locate(QStringLiteral("ViewPointID"), viewpoint);
            DLXCameraParameter camera;
            m_view->cameraParameter(&camera);
            if (!record.isEmpty() &&
                record.asString(QStringLiteral("CameraParameter")) != camera.toText())
                record.setAsString(QStringLiteral("CameraParameter"), camera.toText());
            model.endOperation();
        } catch (const std::exception &error) {
            // Neither row stays: a red-line without its link would never show again.
            model.cancelOperation();
            showWarningMessage(QString::fromLocal8Bit(error.what()));
        }
    }
    m_redlinesShown = true;
    return id;
}

void DLXViewerManager::rebuildRedlineGraphics()
{
    if (!project() || !m_view)
        return;
    const TVQTable redlines = project()->table(QStringLiteral("SimpleEdo"));
    if (redlines.isEmpty())
        return;
    const QString font = redlineFontPath();
    for (const quint64 id : redlineIds()) {
        if (m_view->sceneObject(id))
            continue;
        const TVQRecord redline = redlines.locate(QStringLiteral("SimpleEdoID"), id);
        if (redline.isEmpty())
            continue; // a link whose red-line is gone
        const vmk::CRefPtr<vmk::CSceneNode> node =
            buildRedlineNode(redline.asString(QStringLiteral("Shape")), font);
        // The empty shape is never stored, because the non-zero id keeps saveRedline from writing
        // rows.
        if (node)
            saveRedline(node.get(), QString(), id);
    }
}

// Shows the red-lines linked to the current viewpoint and hides the others, including those linked
// through ClashRedline alone. If the viewpoint links 5 and 7 and the tables also name 9, then 9 is
// hidden. Nodes are built first so that there are objects to hide and show.
void DLXViewerManager::showCurrentRedlines()
{
    rebuildRedlineGraphics();
    std::set<quint64> current;
    const TVQRecordList links = redlineLinksOf(*project(), currentId(kRedlineViewpoint));
    for (int i = 0; i < links.count(); ++i)
        current.insert(links.record(i).asUInt64(QStringLiteral("SimpleEdoID")));
    for (const quint64 id : redlineIds()) {
        if (current.count(id))
            m_view->unhideObject(id);
        else
            m_view->hideObject(id);
    }
    m_redlinesShown = !current.empty();
}

// Removes the link, then the SimpleEdo row, then the node. A missing link or row is passed over,
// so a red-line that was never stored still leaves the view.
void DLXViewerManager::deleteRedline(quint64 id)
{
    for (const char *name : kRedlineLinkTables) {
        const TVQTable links = project()->table(QLatin1String(name));
        const TVQRecord link =
            links.isEmpty() ? TVQRecord() : links.locate(QStringLiteral("SimpleEdoID"), id);
        if (!link.isEmpty()) {
            links.deleteRecord(link);
            break;
        }
    }
    const TVQTable redlines = project()->table(QStringLiteral("SimpleEdo"));
    const TVQRecord redline =
        redlines.isEmpty() ? TVQRecord() : redlines.locate(QStringLiteral("SimpleEdoID"), id);
    if (!redline.isEmpty())
        redlines.deleteRecord(redline);
    m_view->removeSceneObject(m_view->sceneObject(id));
    m_redlineIds.erase(id);
}

void DLXViewerManager::deleteViewpointRedlines(quint64 viewpointId)
{
    const TVQRecordList links = redlineLinksOf(*project(), viewpointId);
    // The ids are copied before the first deletion, because deleteRedline removes the very link
    // rows that this list was selected from.
    std::vector<quint64> ids;
    for (int i = 0; i < links.count(); ++i)
        ids.push_back(links.record(i).asUInt64(QStringLiteral("SimpleEdoID")));
    for (const quint64 id : ids)
        deleteRedline(id);
}

// A result gets an id and a node like a red-line but no row; its text waits in m_markupResults
// until the result is converted or removed.
quint64 DLXViewerManager::addMarkupResult(vmk::CSceneNode *node, const QString &text)
{
    const quint64 id = vmk::newObjectId();
    node->Tag().SetObjID(id);
    m_view->addSceneObject(node);
    m_markupResults[id] = text;
    m_redlinesShown = true;
    return id;
}

void DLXViewerManager::removeMarkupResult(vmk::CSceneNode *node)
{
    if (!node)
        return;
    // Read before the removal, since the view may hold the last reference to the node.
    const quint64 id = node->Tag().GetObjID();
    m_view->removeSceneObject(node);
    m_markupResults.erase(id);
    m_redlinesShown = true;
}

void DLXViewerManager::removeMarkupResultById(quint64 id)
{
    m_view->removeSceneObject(m_view->sceneObject(id));
    m_markupResults.erase(id);
    setDirty();
}

void DLXViewerManager::clearMarkupResults()
{
    for (const auto &[id, text] : m_markupResults)
        m_view->removeSceneObject(m_view->sceneObject(id));
    m_markupResults.clear();
    setDirty();
}

// Turns each measured result into red-lines, part by part. A result group that holds one plain
// node and a group of three marks gives up to four red-lines. A result whose node has left the
// view is dropped with its text.
void DLXViewerManager::convertMarkupResults()
{
    // A moved-from map has no guaranteed content, hence the clear that follows.
    const std::map<quint64, QString> results = std::move(m_markupResults);
    m_markupResults.clear();
    for (const auto &[id, text] : results) {
        // This reference keeps the node alive after the view lets it go, as its children are still
        // needed below.
        const vmk::CRefPtr<vmk::CSceneNode> result(m_view->sceneObject(id));
        if (!result)
            continue;
        m_view->removeSceneObject(result.get());
        // The children as they are now: each leaves the result before it is saved.
        std::vector<vmk::CRefPtr<vmk::CSceneNode>> parts;
        if (auto *group = dynamic_cast<vmk::CGroupNode *>(result.get())) {
            for (int i = 0; i < group->NumChildren(); ++i)
                parts.emplace_back(group->GetChild(i));
            group->RemoveAllChildren();
        } else {
            parts.push_back(result);
        }
        for (const vmk::CRefPtr<vmk::CSceneNode> &part : parts)
            convertMarkupPart(*part, text);
    }
    setDirty();
}

// In a group, each child whose shape text begins with 4 becomes a red-line of its own and the
// other children are dropped. A part that is no group becomes a single red-line.
void DLXViewerManager::convertMarkupPart(vmk::CSceneNode &part, const QString &text)
{
    if (auto *marks = dynamic_cast<vmk::CGroupNode *>(&part)) {
        std::vector<vmk::CRefPtr<vmk::CSceneNode>> children;
        for (int i = 0; i < marks->NumChildren(); ++i)
            children.emplace_back(marks->GetChild(i));
        marks->RemoveAllChildren();
        for (const vmk::CRefPtr<vmk::CSceneNode> &child : children) {
            const QString shape = redlineShapeOf(*child, text);
            if (!shape.startsWith(QLatin1Char('4')))
                continue; // not a mark
            // A group for each mark carries that red-line's id, so it can be hidden or deleted
            // apart from its former siblings.
            vmk::CRefPtr<vmk::CGroupNode> own(new vmk::CGroupNode);
            own->AddChild(child.get());
            saveRedline(own.get(), shape, 0);
        }
        return;
    }
    // An empty text means that the part has no red-line form; it has already left the view and is
    // not put back.
    const QString shape = redlineShapeOf(part, text);
    if (!shape.isEmpty())
        saveRedline(&part, shape, 0);
}
