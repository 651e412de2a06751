// Temporary looks, the selection look, transparency and the selection messages of the 3D view.
#include "DLXModelViewerUI.h"

#include "DLXBasicVisibleFilter.h"
#include "DLXCustomUIEvent.h"
#include "DLXDisplayStyleManager.h"
#include "DLXEdoData.h"
#include "DLXElementLookup.h"
#include "DLXModelDataManager.h"
#include "DLXSWBatchNode.h"
#include "DLXSelectStateVisitor.h"
#include "DLXSelectionSet.h"
#include "DLXSlicedEdoData.h"
#include "DLXTmpStateVisitor.h"
#include "DLXTransparencyVisitor.h"

#include <CScene.h>
#include <CViewer.h>

#include <algorithm>
#include <functional>
#include <map>
#include <unordered_set>

namespace {

// The view sends as its component kind.
constexpr int kViewSender = 11;
// sendSelection sends the raw selected ids under the first code and the EDOs they resolve to under
// the second.
constexpr int kSelectionIds = 1025, kSelectedEdos = 1024;

// Gives the meshes under a node their element's own look back: solid meshes their node's
// state set, line meshes their element type's line look. Show flags stay; the filter decides
// their visibility again.
// Gives every mesh below a node its own look back: solid meshes their node's state set, line
// meshes the line look of the element they belong to (the nearest tagged node above them), and
// each mesh the visibility the filter gives it.
class OwnLookVisitor : public vmk::CNodeVisitor
{
public:
    using LineLook = std::function<vmk::CStateSet *(quint64 edoId)>;

    // The filter is held by reference and must outlive the visitor, which holds in restoreOwnLook,
    // where the visitor lives for one visit.
    OwnLookVisitor(LineLook lineLook, const DLXBasicVisibleFilter &filter)
        : vmk::CNodeVisitor(eTraverseAll)
        , m_lineLook(std::move(lineLook))
        , m_filter(filter)
    {}

    // The id is saved and put back around the children, so a tag reaches just its own subtree.
    // With group 9 inside group 7, meshes below 9 ask for the look of 9, and siblings after it ask
    // for 7 again. An untagged group passes the outer id on.
    void Visit(vmk::CGroupNode &node) override
    {
        const quint64 outer = m_edoId;
        if (const quint64 tagged = node.Tag().GetObjID())
            m_edoId = tagged;
        vmk::CNodeVisitor::Visit(node);
        m_edoId = outer;
    }

    // The mesh's own tag is not read: the element id comes from the groups above. A null state set
    // removes the override on renderable 0, which is how a solid mesh falls back to its node's
    // set.
    void Visit(vmk::CVisualNode &node) override
    {
        if (const auto *mesh = dynamic_cast<const DLXSWBatchNode *>(&node)) {
            node.SetRenderableStateSet(
                0, mesh->kind() == DLXSWBatchNode::Lines ? m_lineLook(m_edoId) : nullptr);
            node.SetVisible(m_filter.isNodeVisible(&node));
        }
        vmk::CNodeVisitor::Visit(node);
    }

private:
    LineLook m_lineLook;
    const DLXBasicVisibleFilter &m_filter;
    quint64 m_edoId = 0;
};

} // namespace

// Kind 1 is the solid look, textured when the filter's Textures flag is on; kind 2 is the line
// look, drawn with the two-sided solid set. Any other kind gives a null reference.
vmk::CRefPtr<vmk::CStateSet> DLXModelViewerUI::elementStateSet(const DLXEdoData &edo, int kind,
                                                               bool twoSided)
{
    DLXDisplayStyleManager *styles = DLXDisplayStyleManager::instance();
    if (kind == 1)
        return (m_filter->flags() & DLXBasicVisibleFilter::Textures)
                   ? styles->textureStateSet(edo, twoSided)
                   : styles->solidStateSet(edo, twoSided);
    if (kind == 2)
        return styles->solidStateSet(edo, true);
    return {};
}

// The mirrored set comes first here but last in the visitor's constructor, so take care when
// reordering. The callers pass mode 0 to hide, 1 for solids, 2 for lines and 3 for both.
void DLXModelViewerUI::applyTmpState(vmk::CSceneNode *node, vmk::CStateSet *mirroredSolidSet,
                                     vmk::CStateSet *solidSet, vmk::CStateSet *lineSet,
                                     int displayMode)
{
    if (!node)
        return;
    DLXTmpStateVisitor visitor(solidSet, lineSet, mirroredSolidSet, m_filter.get(), displayMode);
    node->Accept(visitor);
    m_viewer->SetDirty();
}

// The own-look kinds work out their sets from the element, or from the default set when there is
// no EDO. The stored kinds take what setTmpState put in the maps and leave the node unchanged if a
// set they need is missing.
void DLXModelViewerUI::applyTmpStateById(quint64 id, vmk::CSceneNode *node, int kind)
{
    const DLXEdoData *edo = edoOfId(m_data, id);
    DLXDisplayStyleManager *styles = DLXDisplayStyleManager::instance();
    // Looks up without inserting, so asking for an id with no stored set does not leave an empty
    // entry in the map.
    const auto stored = [](const std::map<quint64, vmk::CRefPtr<vmk::CStateSet>> &sets,
                           quint64 key) -> vmk::CStateSet * {
        const auto found = sets.find(key);
        return found != sets.end() ? found->second.get() : nullptr;
    };
    switch (kind) {
    case TmpHidden:
        applyTmpState(node, nullptr, nullptr, nullptr, 0);
        break;
    case TmpOwnLook:
        if (edo) {
            // The temporary references live until the end of this full expression, so the raw
            // pointers stay valid for the whole visit.
            applyTmpState(node, elementStateSet(*edo, 1, true).get(),
                          elementStateSet(*edo, 1, false).get(), nullptr, 1);
        } else {
            const vmk::CRefPtr<vmk::CStateSet> fallback =
                DLXDisplayStyleManager::defaultSolidStateSet();
            applyTmpState(node, fallback.get(), fallback.get(), nullptr, 1);
        }
        break;
    case TmpOwnLines: {
        // Held in a local so that the set outlives the raw pointer passed on below.
        const vmk::CRefPtr<vmk::CStateSet> lines =
            edo ? styles->solidStateSet(*edo, true)
                : DLXDisplayStyleManager::defaultSolidStateSet();
        applyTmpState(node, nullptr, nullptr, lines.get(), 2);
        break;
    }
    case TmpSolid:
        if (stored(m_mirroredSolidSets, id) && stored(m_solidSets, id))
            applyTmpState(node, stored(m_mirroredSolidSets, id), stored(m_solidSets, id), nullptr,
                          1);
        break;
    case TmpLines:
        if (stored(m_lineSets, id))
            applyTmpState(node, nullptr, nullptr, stored(m_lineSets, id), 2);
        break;
    case TmpSolidLines:
        if (stored(m_mirroredSolidSets, id) && stored(m_solidSets, id) && stored(m_lineSets, id))
            applyTmpState(node, stored(m_mirroredSolidSets, id), stored(m_solidSets, id),
                          stored(m_lineSets, id), 3);
        break;
    default:
        break;
    }
}

// An id without a node is ignored and not recorded. The sets must be stored before
// applyTmpStateById runs, as it reads them back from the maps.
void DLXModelViewerUI::setTmpState(quint64 id, vmk::CStateSet *solidSet, vmk::CStateSet *lineSet,
                                   int kind)
{
    vmk::CSceneNode *node = nodeById(id);
    if (!node)
        return;
    m_tmpStateKinds[id] = kind;
    // This relies on the order of the enum: kinds numbered above TmpOwnLines use stored sets, the
    // others work theirs out when applied.
    if (kind > TmpOwnLines) {
        vmk::CRefPtr<vmk::CStateSet> solid(solidSet), line(lineSet);
        // A set the caller left out is taken from the element. Without an EDO it stays null and
        // its map entry is erased below, so a set from an earlier call cannot come back.
        if (const DLXEdoData *edo = edoOfId(m_data, id)) {
            if (!line)
                line = DLXDisplayStyleManager::instance()->solidStateSet(*edo, true);
            if (!solid)
                solid = elementStateSet(*edo, 1, true);
        }
        // The solid look serves mirrored and other bodies alike.
        for (auto *sets : {&m_mirroredSolidSets, &m_solidSets}) {
            if (solid)
                (*sets)[id] = solid;
            else
                sets->erase(id);
        }
        if (line)
            m_lineSets[id] = line;
        else
            m_lineSets.erase(id);
    }
    applyTmpStateById(id, node, kind);
}

// Undoes temporary looks below the node. childLines decides how lines of child EDOs are drawn:
// with the child's two-sided solid set, or with the wireframe of the child's element type.
void DLXModelViewerUI::restoreOwnLook(quint64 id, vmk::CSceneNode *node, const DLXEdoData &edo,
                                      ChildLines childLines)
{
    DLXDisplayStyleManager *styles = DLXDisplayStyleManager::instance();
    // The looks live until the visit ends; the display-style manager may make them on request.
    std::map<quint64, vmk::CRefPtr<vmk::CStateSet>> looks;
    const auto lineLook = [&](quint64 edoId) -> vmk::CStateSet * {
        // Cached per element, so many line meshes of one child share a single look. The reference
        // stays valid because a std::map does not move its entries.
        vmk::CRefPtr<vmk::CStateSet> &look = looks[edoId];
        if (!look) {
            // Lines of the element itself, and of ids with no EDO, take the wireframe look of the
            // element being restored.
            const DLXEdoData *child = edoId == id ? nullptr : edoOfId(m_data, edoId);
            if (!child)
                look = styles->wireframeStateSet(int(edo.elementTypeId()));
            else if (childLines == ChildLines::Solid)
                look = styles->solidStateSet(*child, true);
            else
                look = styles->wireframeStateSet(int(child->elementTypeId()));
        }
        return look.get();
    };
    OwnLookVisitor visitor(lineLook, *m_filter);
    node->Accept(visitor);
    m_viewer->SetDirty();
}

// Does nothing for an id with no recorded state. The record goes even when the node or its EDO is
// gone, in which case there is no look to restore.
void DLXModelViewerUI::clearTmpState(quint64 id)
{
    if (!m_tmpStateKinds.erase(id))
        return;
    vmk::CSceneNode *node = nodeById(id);
    if (const DLXEdoData *edo = edoOfId(m_data, id); edo && node)
        restoreOwnLook(id, node, *edo, ChildLines::OwnType);
}

// Covers the selected ids as well as those with a temporary state; an id in both lists is simply
// restored twice. Unlike clearTmpState, child lines get the solid look here. Without forget the
// kinds stay recorded although the looks are gone.
void DLXModelViewerUI::resetTmpStates(bool forget)
{
    std::vector<quint64> ids;
    m_selection->ids(ids);
    for (const auto &[id, kind] : m_tmpStateKinds)
        ids.push_back(id);
    for (const quint64 id : ids) {
        vmk::CSceneNode *node = nodeById(id);
        const DLXEdoData *edo = edoOfId(m_data, id);
        if (node && edo)
            restoreOwnLook(id, node, *edo, ChildLines::Solid);
    }
    if (forget)
        m_tmpStateKinds.clear();
}

// The first value is the alpha, of which the low 8 bits count, and the rest are ids: {0x180, 12,
// 15} passes alpha 0x80 with elements 12 and 15. The empty check protects front() and begin() + 1.
void DLXModelViewerUI::setTransparency(const std::vector<quint64> &alphaAndIds)
{
    if (alphaAndIds.empty())
        return;
    const QSet<quint64> ids(alphaAndIds.begin() + 1, alphaAndIds.end());
    DLXTransparencyVisitor visitor(quint8(alphaAndIds.front() & 0xff), m_data, ids);
    scene()->GetRootOcttreeNode()->Accept(visitor);
    m_viewer->SetDirty();
}

// Ids without a node are skipped. The view is not marked for redrawing here, so callers must do
// that themselves.
void DLXModelViewerUI::showSelected(const std::vector<quint64> &ids, bool selected)
{
    DLXSelectStateVisitor visitor(*scene(), selected);
    for (const quint64 id : ids) {
        if (vmk::CSceneNode *node = nodeById(id))
            node->Accept(visitor);
    }
}

// The code fixes what data points to: one quint64 for the single-id codes, a vector of them for
// the list codes. The clearing codes do not read it.
void DLXModelViewerUI::Update(unsigned code, void *data)
{
    switch (code) {
    case DLXSelectionSet::IdAdded:
    case DLXSelectionSet::IdRemoved:
        showSelected({*static_cast<const quint64 *>(data)}, code == DLXSelectionSet::IdAdded);
        break;
    case DLXSelectionSet::IdsAdded:
    case DLXSelectionSet::IdsRemoved:
        showSelected(*static_cast<const std::vector<quint64> *>(data),
                     code == DLXSelectionSet::IdsAdded);
        break;
    // The selected look has to come off while the selection can still list its ids. The messages
    // wait for Cleared, so that they report the selection after the change.
    case DLXSelectionSet::AboutToClear: {
        std::vector<quint64> ids;
        m_selection->ids(ids);
        showSelected(ids, false);
        m_viewer->SetDirty();
        return;
    }
    case DLXSelectionSet::Cleared:
        sendSelection();
        return;
    default:
        return;
    }
    m_viewer->SetDirty();
    sendSelection();
}

// The selected ids, then the EDOs they stand for: a sliced piece is its EDO, listed once.
void DLXModelViewerUI::sendSelection()
{
    std::vector<quint64> ids;
    m_selection->ids(ids);
    // The selection holds each id once: only pieces can name an EDO twice.
    std::vector<quint64> edos(ids);
    bool piecesSelected = false;
    for (quint64 &edo : edos) {
        // A piece is looked up only when the id is not an EDO itself, so plain EDO ids pass
        // through unchanged.
        const DLXSlicedEdoData *sliced =
            m_data && !m_data->edo(edo) ? m_data->slicedEdo(edo) : nullptr;
        if (sliced) {
            edo = sliced->edoId();
            piecesSelected = true;
        }
    }
    if (piecesSelected) {
        // The first mention of each EDO stays and the order is kept. If 21 and 22 are pieces of
        // EDO 7, the ids {21, 5, 22} become {7, 5, 7} and then {7, 5}. The set is captured by
        // reference because the algorithm may copy the predicate.
        std::unordered_set<quint64> listed;
        edos.erase(std::remove_if(edos.begin(), edos.end(),
                                  [&listed](quint64 edo) { return !listed.insert(edo).second; }),
                   edos.end());
    }
    sendUICommand(kSelectionIds, ids, kViewSender);
    sendUICommand(kSelectedEdos, edos, kViewSender);
}
