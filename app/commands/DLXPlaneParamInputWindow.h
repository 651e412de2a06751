// The small modal dialog that asks how a new clip plane is placed: adjust it with the mouse
// afterwards, or enter a value (a height or an angle; see the two subclasses).
#pragma once

#include <QDialog>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class DLXPlaneParamInputWindow : public QDialog
{
    Q_OBJECT
public:
    // Runs a dialog modally and answers QDialog's result; tests put their own in place.
    using Runner = std::function<int(DLXPlaneParamInputWindow &)>;
    static Runner setRunner(Runner runner);

    explicit DLXPlaneParamInputWindow(QWidget *parent = nullptr);

    // 1: a value was entered; 0: adjust with the mouse.
    int mode() const { return m_mode; }
    // The angle in degrees, or the height in model units.
    double value() const { return m_value; }
    // Sets the mode and runs the dialog; true when accepted.
    bool runWithMode(int mode);

    QRadioButton *adjustButton() const { return m_adjustButton; }
    QRadioButton *valueButton() const { return m_valueButton; }
    QLineEdit *valueEdit() const { return m_valueEdit; }
    QLabel *rangeLabel() const { return m_rangeLabel; }
    QPushButton *okButton() const { return m_okButton; }

public slots:
    virtual void ResponseDoOK() {}
    void ResponseModeChanged();

protected:
    // Runs the dialog through the runner; true when accepted.
    bool run();
    // The entered number when it is one and lies in [lowest, highest]; otherwise shows why
    // not (the empty text with its own message) and answers false.
    bool readValue(double lowest, double highest, const QString &emptyMessage, double &value);

    QPushButton *m_okButton;
    QPushButton *m_cancelButton;
    QRadioButton *m_adjustButton;
    QRadioButton *m_valueButton;
    QLineEdit *m_valueEdit;
    QLabel *m_unitLabel;
    QLabel *m_rangeLabel;
    int m_mode = 0;
    double m_value = 0.0;
};
