// Before an IFC file of MagiCAD or Revit is converted, its systems the project does not know
// are dragged onto the project's installation specialties (6 to 11). Results of exec: 1 matched
// (or a Tekla file, which has nothing to match), 2 skipped, 0 cancelled.
#pragma once

#include <intaker/Intaker.h>

#include <QDialog>

class DLXIntaker;
class DLXProject;
class QListView;
class QStackedWidget;
class QStandardItemModel;
class QTreeView;

class DLXIfcSystemSetting : public QDialog
{
    Q_OBJECT

public:
    // The names are the caller's; Continue adds the file's own from the binding's document.
    DLXIfcSystemSetting(int mode, const QString &ifcPath, DLXProject *project,
                        const IntakerNameList &names, DLXIntaker &intaker,
                        QWidget *parent = nullptr);

    QStandardItemModel *specialtyModel() const { return m_specialties; }
    QStandardItemModel *unmatchedModel() const { return m_unmatched; }
    QStackedWidget *pages() const { return m_pages; }

public slots:
    void slotContinue();
    void slotSkip();
    void slotCancel();
    void slotOk();

private:
    void fillSpecialties();
    void fillUnmatchedSystems();
    void saveMatches();

    QStackedWidget *m_pages;
    QListView *m_systemView;
    QTreeView *m_specialtyView;
    QStandardItemModel *m_specialties;
    QStandardItemModel *m_unmatched;
    IntakerNameList m_names;
    int m_mode;
    DLXProject *m_project;
    DLXIntaker &m_intaker;
};
