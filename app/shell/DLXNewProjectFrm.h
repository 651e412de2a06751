// The frameless dialog in which the user types the name of a new project. Enter or Return
// accepts, the close button and "btnCancel" reject, Escape does nothing.
#pragma once

#include "DLXFramelessDrag.h"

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
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QLineEdit *m_nameEdit;
    DLXFramelessDrag m_drag;
};
