// The reminder shown before buildings and floors are edited, with a box to stop showing it. The
// choice lives in the option "ShowAddFloorPrompt" of the system database's first "Option"
// record of the program's system database (appContext()), and reaches the file when the system
// database is next saved.
#pragma once

#include "TVQModel.h"

#include <QDialog>

class QCheckBox;

class DLXNewFloorPromptDlg : public QDialog
{
    Q_OBJECT

public:
    explicit DLXNewFloorPromptDlg(QWidget *parent = nullptr);

    // Whether the option asks for the reminder; without a system database or its option record
    // nothing asks for it.
    bool isPromptWanted() const;
    QCheckBox *stopBox() const { return m_stopBox; }

public slots:
    // Runs the dialog only while the option asks for it; otherwise accepted at once.
    int exec() override;
    void slotOK();

private:
    TVQModel m_systemModel;
    QCheckBox *m_stopBox;
};
