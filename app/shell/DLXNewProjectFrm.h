// The frameless dialog in which the user types the name of a new project. Enter or Return
// accepts; the close button, "btnCancel" and Escape reject. A left-button drag moves it.
#pragma once

#include <QDialog>

class QLineEdit;

class DLXNewProjectFrm : public QDialog
{
    Q_OBJECT

public:
    DLXNewProjectFrm();

    // The typed text, unchanged.
    QString projectName() const;
    QLineEdit *nameEdit() const { return m_nameEdit; }

public slots:
    void doClose();
    void doOk();
    void doCancel();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QLineEdit *m_nameEdit;
};
