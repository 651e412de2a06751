// The settings dialog: the auto-save options of the system database, the colours and
// transparency of the project's element types (copied at once onto their elements) and the axis
// settings. Project edits run inside one undoable operation: OK keeps them, Cancel and closing
// undo them, and the operation is closed on every way out.
#pragma once

#include "DLXFramelessDrag.h"
#include "TVQModel.h"
#include "TVQRecord.h"
#include "TVQTable.h"

#include <QDialog>

class DLXProject;
class QCheckBox;
class QLineEdit;
class QSpinBox;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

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
    QTreeWidget *colorTree() const { return m_colorTree; }
    QTabWidget *tabs() const { return m_tabs; }

    // Writes an element type's field; solid colour, transparency and texture reach its elements.
    void setElementTypeValue(quint64 elementTypeRowId, const QString &field, const QVariant &value);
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

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QWidget *buildCommonTab();
    QWidget *buildColorTab();
    QWidget *buildAxisTab();
    // Lists the element types in use whose name holds the text (taken literally) under their
    // specialties; hideSpecialty100 leaves out the specialty that initData hides.
    void fillColorTree(const QString &text, bool hideSpecialty100);
    void editColorCell(QTreeWidgetItem *item, int column);
    void copyToElements(const TVQRecord &elementType, const QString &field);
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
    QTreeWidget *m_colorTree = nullptr;
    QLineEdit *m_typeFilter = nullptr;
    QWidget *m_axisPage = nullptr;
    DLXFramelessDrag m_drag;
};
