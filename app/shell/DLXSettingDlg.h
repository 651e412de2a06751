// The settings dialog: the auto-save options of the system database, the colours and
// transparency of the project's element types in a record grid laid out by
// "ElementTypeColorSetting.TVF" (copied at once onto their elements by an after-update sink)
// and the axis settings. Project edits run inside one undoable operation: OK keeps them, Cancel and
// closing undo them, and the operation is closed on every way out.
#pragma once

#include "DLXCreatedFiles.h"
#include "TVQModel.h"
#include "TVQRecord.h"
#include "TVQRecordEventHandlers.h"
#include "TVQTable.h"
#include "TVQTableSchema.h"
#include "TVQView.h"

#include <QDialog>
#include <QVector>

#include <functional>
#include <memory>
#include <vector>

class DLXProject;
class DLXAsixSettingDataSourceEvent;
class DLXSettingDlgDataSourceEvent;
class QCheckBox;
class QLineEdit;
class QSpinBox;
class QTabWidget;
class TVQGridDataSource;
class TVQGridCollapseAction;
class TVQGridDataSourceModel;
class TVQGridExpandAction;
class TVQRecordDataSourceModel;
class TVQRecordGridDataSource;
class TVQRecordTableView;
class TVQTableView;

class DLXSettingDlg : public QDialog
{
    Q_OBJECT

public:
    DLXSettingDlg(QWidget *parent, DLXProject *project, const TVQModel &systemModel);
    ~DLXSettingDlg() override;

    // Once, before exec: fills the grids, opens the operation, loads the options.
    void initData();
    // After an accepted exec: the interval or "Auto Prompt Save" changed.
    bool autoSaveChanged() const { return m_autoSaveChanged; }

    QCheckBox *autoPromptSaveCheck() const { return m_autoPromptSave; }
    QCheckBox *autoSaveWhenCloseCheck() const { return m_autoSaveWhenClose; }
    QSpinBox *intervalSpin() const { return m_interval; }
    QLineEdit *typeFilterEdit() const { return m_typeFilter; }
    TVQTableView *colorGrid() const { return m_colorView; }
    TVQGridExpandAction *expandAllAction() const { return m_expandAll; }
    TVQGridCollapseAction *collapseAllAction() const { return m_collapseAll; }
    TVQGridDataSource *colorSource() const;
    TVQRecordTableView *axisGrid() const { return m_axisView; }
    TVQRecordGridDataSource *axisSource() const;
    QTabWidget *tabs() const { return m_tabs; }

    // Writes an element type's field; solid colour, transparency and texture reach its elements.
    void setElementTypeValue(quint64 elementTypeRowId, const QString &field, const QVariant &value);
    // The specialties of the element types the filter selects, as a filter of specialties.
    QString filterSpecialtiesByElementTypes(const QString &filter) const;
    // The colour as stored for an element type: alpha 0.
    static quint32 elementTypeColor(const QColor &color);
    // An element's solid colour: the type's transparency (0-100) in the top byte.
    static quint32 elementSolidColor(quint32 typeColor, int transparency);

public slots:
    void accept() override;
    void reject() override;
    void onQuery();
    void onClear();
    void isDisable(int state);
    // The texture cell of an element type (an index of the grid's model): the texture of the
    // material picked in the material library becomes the element type's texture.
    void slotTableViewBtnClicked(const QModelIndex &dataIndex);

public:
    // Runs the material library over the project and answers the picked material's id, 0 for
    // none. The library lives above the shell; the program installs it at start-up.
    using MaterialPicker = std::function<quint64(QWidget *parent, DLXProject *project)>;
    // Returns the previous picker.
    static MaterialPicker setMaterialPicker(MaterialPicker picker);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QWidget *buildCommonTab();
    QWidget *buildColorTab();
    QWidget *buildAxisTab();
    void bindColorGrid();
    void bindAxisGrid();
    void setColorFilters(const QString &typeFilter, const QString &specialtyFilter);
    // The type behind an index of the grid's model; empty for a specialty or a group row.
    TVQRecord elementTypeAt(const QModelIndex &dataIndex) const;
    // Undoes the project edits and removes the pictures copied for them.
    void cancelProjectEdits();
    void registerRecordHandlers();
    void unregisterRecordHandlers();
    // A changed colour, transparency or texture of an element type reaches its elements.
    void afterUpdateField(TVQField &field, bool isExprUpdate);
    void loadOptions();
    void saveOptions();
    TVQRecord optionRecord() const;
    TVQTable projectTable(const QString &name) const;

    DLXProject *m_project;
    TVQModel m_projectModel;
    TVQModel m_systemModel;
    bool m_operationOpen = false;
    bool m_autoSaveChanged = false;
    bool m_loadedAutoSave = false;
    int m_loadedInterval = 0;
    QTabWidget *m_tabs;
    QCheckBox *m_autoPromptSave = nullptr;
    QCheckBox *m_autoSaveWhenClose = nullptr;
    QSpinBox *m_interval = nullptr;
    TVQGridDataSourceModel *m_colorModel = nullptr;
    TVQTableView *m_colorView = nullptr;
    TVQGridExpandAction *m_expandAll = nullptr;
    TVQGridCollapseAction *m_collapseAll = nullptr;
    std::unique_ptr<DLXSettingDlgDataSourceEvent> m_colorEvent;
    TVQView m_specialtyView;
    TVQView m_typeView;
    TVQAfterUpdateFieldEventHandler<DLXSettingDlg> m_fieldHandler{this,
                                                                  &DLXSettingDlg::afterUpdateField};
    QVector<TVQTableSchema> m_watchedSchemas;
    QLineEdit *m_typeFilter = nullptr;
    TVQRecordDataSourceModel *m_axisModel = nullptr;
    TVQRecordTableView *m_axisView = nullptr;
    std::unique_ptr<DLXAsixSettingDataSourceEvent> m_axisEvent;
    // Pictures the material library copied into the project while the dialog is open.
    DLXCreatedFiles m_copiedPictures;
    // Element types whose colours, transparency or texture were edited, in edit order.
    std::vector<quint64> m_editedTypes;
};
