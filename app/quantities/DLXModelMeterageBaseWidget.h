// The base of the quantity tabs of the element information panel: a grid over a display table
// of a private record model, summed from a detail table by the sum type of a combo box in a
// tool bar. The panel sets the project (then calls projectChanged) and hands every selection's
// detail map to calcQuantity.
#pragma once

#include "DLXEdoDetailMap.h"

#include <QStringList>
#include <QWidget>

class DLXCustomTableView;
class DLXProject;
class QComboBox;
class QToolBar;
class TVQGridDataSource;
class TVQTableView;
class TVQTable;

class DLXModelMeterageBaseWidget : public QWidget
{
    Q_OBJECT
public:
    ~DLXModelMeterageBaseWidget() override;

    DLXProject *project() const { return m_project; }
    // Only stores the project; the owner calls projectChanged next.
    void setProject(DLXProject *project) { m_project = project; }

    // Rebuilds the detail table from the details and re-sums the display table.
    virtual void calcQuantity(const EdoDetailMap &details, const EdoDetailFilter &filter) = 0;
    // The widget's grid view.
    virtual TVQTableView *tableView() const = 0;
    // Empties the detail table and re-sums.
    virtual void projectChanged() {}

    // Selects the sum type (an index already shown re-sums nothing) and shows or hides the
    // tool bar that offers it.
    void setSumType(int index, bool showToolBar);
    int sumType() const;
    QToolBar *toolBar() const { return m_toolBar; }
    QComboBox *sumTypeBox() const { return m_sumTypes; }

    // Re-sums the display table for the sum type; the combo box's changes arrive here. A slot of
    // each derived widget: the base's own meta-object declares none.
    virtual void onCurrentIndexChanged(int sumType) = 0;

protected:
    // The grid is laid out by the layout file of the configuration folder "ModelMeterage"; the
    // combo box lists the sum types (index 0 current) and is connected to
    // onCurrentIndexChanged after it is filled.
    DLXModelMeterageBaseWidget(QWidget *parent, const QString &layoutFile,
                               const QStringList &sumTypes, bool separatorAfterSumTypes);

    TVQTableView *gridView() const;
    TVQGridDataSource *dataSource() const;
    // Binds the grid to one view over the display table and shows its rows.
    void bindDisplayTable(const TVQTable &display);
    // Runs changes of the shown table with the grid detached, and shows the rows again after
    // them, also when they throw.
    template<typename Changes>
    void withGridDetached(Changes &&changes)
    {
        setGridActive(false);
        try {
            changes();
        } catch (...) {
            setGridActive(true);
            throw;
        }
        setGridActive(true);
    }
    // Shows every data column, then hides these.
    void showColumnsExcept(const QList<int> &hidden);

private:
    void setGridActive(bool active);

    DLXProject *m_project = nullptr;
    QToolBar *m_toolBar;
    QComboBox *m_sumTypes;
    DLXCustomTableView *m_view;
};
