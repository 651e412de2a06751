/*
 * Shows the displayed properties of a single EDO as rows of name and value. A selection is first
 * reduced to one id, with 0 standing for none or several, and showLoaded then refills the model
 * and remembers that id. Bus commands skip an id that is already shown, while showSelection loads
 * it again each time. A change of project or a reset forgets a real id, so that the same EDO is
 * read afresh.
 */
#include "DLXEdoPropertyPanel.h"

#include "DLXEdoData.h"
#include "DLXEdoProperty.h"
#include "DLXModelDataManager.h"
#include "DLXPanelBusIds.h"
#include "DLXProject.h"
#include "DLXPropertyDelegate.h"
#include "DLXPropertyModel.h"
#include "DLXSelectionSet.h"
#include "IDLXDataProxy.h"
#include "XKQException.h"
#include "XKQMessageBox.h"

#include <QHBoxLayout>
#include <QTableView>

#include <map>
#include <memory>

namespace {

constexpr int kPropertyDetails = 1;

// The proxy's list, deleted however the reading ends.
struct EdoDetailListGuard
{
    std::vector<DLXEdoDetailInfo *> details;
    ~EdoDetailListGuard()
    {
        for (DLXEdoDetailInfo *detail : details)
            delete detail;
    }
};

// Displayed properties only, by ascending order number; equal numbers keep the proxy's order.
void appendDisplayedProperties(DLXPropertyModel &model,
                               const std::vector<DLXEdoDetailInfo *> &details)
{
    // A multimap keeps equal keys in the order they were inserted: A, B and C with order numbers
    // 2, 1 and 2 come out as B, A, C.
    std::multimap<int, const DLXEdoProperty *> ordered;
    for (const DLXEdoDetailInfo *detail : details) {
        // Details of another type give null here and are passed over.
        const auto *property = dynamic_cast<const DLXEdoProperty *>(detail);
        if (property && property->m_displayed)
            ordered.emplace(property->m_orderNumber, property);
    }
    for (const auto &entry : ordered)
        model.addItem(new DLXEdoPropData(entry.second->m_displayName, entry.second->m_value));
}

} // namespace

DLXEdoPropertyPanel::DLXEdoPropertyPanel(QWidget *parent)
    : QWidget(parent)
    , m_view(new QTableView(this))
    , m_model(new DLXPropertyModel(this, 2))
    , m_delegate(new DLXPropertyDelegate(this))
{
    m_model->addHeader(tr("PropName"));
    m_model->addHeader(tr("PropValue"));
    m_view->setItemDelegate(m_delegate);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
}

DLXEdoPropertyPanel::~DLXEdoPropertyPanel() = default;

QString DLXEdoPropertyPanel::title() const
{
    return tr("Edo Property");
}

void DLXEdoPropertyPanel::clear()
{
    showSelection(nullptr);
}

void DLXEdoPropertyPanel::showSelection(DLXSelectionSet *selection)
{
    std::vector<quint64> ids;
    if (selection && selection->count() == 1)
        selection->ids(ids);
    showLoaded(ids.empty() ? 0 : ids.front());
}

void DLXEdoPropertyPanel::showEdo(quint64 edoId)
{
    // After a reset m_shownEdoId holds no value and so differs from each id, 0 included; the next
    // selection then loads.
    if (edoId != m_shownEdoId)
        showLoaded(edoId);
}

void DLXEdoPropertyPanel::showLoaded(quint64 edoId)
{
    // The view is detached while the rows change and gets the model back below, after a failure
    // too. Resizing has to wait until then, as it measures the model's contents.
    m_view->setModel(nullptr);
    // Remembered first: a failing proxy is reported once, not again on each repeated selection.
    m_shownEdoId = edoId;
    try {
        loadProperties(edoId);
    } catch (const XKQException &error) {
        m_model->clear();
        showWarning(error.message());
    }
    m_view->setModel(m_model);
    m_view->resizeRowsToContents();
    m_view->resizeColumnsToContents();
}

// A real EDO is read again when it comes back; with none shown there is nothing to read, and the
// view keeps the state it had.
void DLXEdoPropertyPanel::forgetShownEdo()
{
    if (m_shownEdoId != quint64(0))
        m_shownEdoId.reset();
}

void DLXEdoPropertyPanel::loadProperties(quint64 edoId)
{
    // Cleared before the early return, so an id without an EDO leaves an empty table and not the
    // previous rows.
    m_model->clear();
    DLXProject *openProject = project();
    const DLXEdoData *edo = openProject && openProject->modelDataManager()
                                ? openProject->modelDataManager()->edo(edoId)
                                : nullptr;
    if (!edo)
        return;
    // The guard stands before the call, so details already added to the list are deleted even when
    // the proxy throws.
    EdoDetailListGuard list;
    IDLXDataProxy::instance()->getEdoDetailList(openProject->projectId(), edoId,
                                                int(edo->elementTypeId()), nullptr, &list.details,
                                                kPropertyDetails);
    appendDisplayedProperties(*m_model, list.details);
}

void DLXEdoPropertyPanel::setProject(DLXProject *project)
{
    DLXBusinessManagerBase::setProject(project);
    // An id remembered from the old project must not stop the load in the new one. Nothing is read
    // here; that waits for the next selection.
    forgetShownEdo();
}

void DLXEdoPropertyPanel::handleCommand(int commandId, std::vector<quint64> *params)
{
    if (commandId != panelbus::SelectionChanged || !params)
        return;
    // Several ids count as none: the panel has room for one EDO's values only.
    showEdo(params->size() == 1 ? params->front() : 0);
}

void DLXEdoPropertyPanel::reset()
{
    m_model->clear();
    m_view->setModel(nullptr);
    forgetShownEdo();
}
