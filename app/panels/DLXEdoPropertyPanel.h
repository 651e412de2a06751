// The properties of one EDO as a two-column table of display names and values, in the
// properties' order. It follows the 3D view's selection (bus id 1024): one selected EDO is
// shown, any other selection empties the table.
#pragma once

#include "DLXBusinessManagerBase.h"

#include <QWidget>

#include <optional>

class DLXPropertyDelegate;
class DLXPropertyModel;
class DLXSelectionSet;
class QTableView;

class DLXEdoPropertyPanel : public QWidget, public DLXBusinessManagerBase
{
    Q_OBJECT
public:
    explicit DLXEdoPropertyPanel(QWidget *parent = nullptr);
    ~DLXEdoPropertyPanel() override;

    virtual QString title() const;
    virtual void clear();
    // Shows the one EDO of a set holding exactly one id; empties the table otherwise.
    virtual void showSelection(DLXSelectionSet *selection);
    // Shows the EDO's properties (0: none); the EDO already shown is not read again. A failing
    // data proxy empties the table and is reported in one warning.
    void showEdo(quint64 edoId);
    quint64 shownEdoId() const { return m_shownEdoId.value_or(0); }

    void setProject(DLXProject *project) override;
    void handleCommand(int commandId, std::vector<quint64> *params) override;
    void reset() override;

    QTableView *tableView() const { return m_view; }
    DLXPropertyModel *propertyModel() const { return m_model; }

private:
    void showLoaded(quint64 edoId);
    void forgetShownEdo();
    void loadProperties(quint64 edoId);

    QTableView *m_view;
    DLXPropertyModel *m_model;
    DLXPropertyDelegate *m_delegate;
    // 0 (none) at start. Empty once a reset or a new project forgot a real EDO: any id, 0 too,
    // is shown again.
    std::optional<quint64> m_shownEdoId = 0;
};
