/*
 * Builds a modal dialog with two exclusive choices, mouse adjustment or a typed number, and runs
 * it through a replaceable runner or Qt's exec. A caller enters through runWithMode, the OK click
 * reaches the subclass's ResponseDoOK, and that can use readValue to check the text before
 * accepting. Mode and value stay in the dialog for the caller to read after acceptance; a cancel
 * does not reset the mode.
 */
#include "DLXPlaneParamInputWindow.h"

#include "XKQMessageBox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

DLXPlaneParamInputWindow::Runner &planeDialogRunner()
{
    static DLXPlaneParamInputWindow::Runner runner;
    return runner;
}

} // namespace

DLXPlaneParamInputWindow::Runner DLXPlaneParamInputWindow::setRunner(Runner runner)
{
    // The move leaves the stored runner unspecified until the next line assigns it, so the two
    // steps belong together.
    Runner previous = std::move(planeDialogRunner());
    planeDialogRunner() = std::move(runner);
    return previous;
}

DLXPlaneParamInputWindow::DLXPlaneParamInputWindow(QWidget *parent)
    : QDialog(parent)
    , m_okButton(new QPushButton(tr("OK"), this))
    , m_cancelButton(new QPushButton(tr("Cancel"), this))
    , m_adjustButton(new QRadioButton(this))
    , m_valueButton(new QRadioButton(this))
    , m_valueEdit(new QLineEdit(this))
    , m_unitLabel(new QLabel(this))
    , m_rangeLabel(new QLabel(this))
{
    setWindowTitle(tr("Set ClipPlane"));
    // A title bar only: no close, minimise or maximise button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    m_okButton->setFixedWidth(50);
    m_cancelButton->setFixedWidth(50);
    // The slot is virtual, so this connection runs a subclass's override; the base version leaves
    // the dialog open.
    connect(m_okButton, &QPushButton::clicked, this, &DLXPlaneParamInputWindow::ResponseDoOK);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    m_adjustButton->setChecked(true);
    connect(m_adjustButton, &QRadioButton::clicked, this,
            &DLXPlaneParamInputWindow::ResponseModeChanged);
    connect(m_valueButton, &QRadioButton::clicked, this,
            &DLXPlaneParamInputWindow::ResponseModeChanged);
    // setChecked emits no clicked signal, so the field is disabled by hand to match the initial
    // choice.
    m_valueEdit->setEnabled(false);
    // "12" is an unfinished match because the pattern wants a point, yet it can be typed, and
    // readValue takes it as 12.
    m_valueEdit->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("^([+-])?\\d{1,}\\.\\d{0,}$")), m_valueEdit));

    auto *valueRow = new QHBoxLayout;
    valueRow->addWidget(m_valueButton);
    valueRow->addWidget(m_valueEdit);
    valueRow->addSpacing(3);
    valueRow->addWidget(m_unitLabel);
    auto *buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    buttonRow->addWidget(m_okButton);
    buttonRow->addWidget(m_cancelButton);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_adjustButton);
    layout->addLayout(valueRow);
    layout->addWidget(m_rangeLabel);
    layout->addLayout(buttonRow);
}

void DLXPlaneParamInputWindow::ResponseModeChanged()
{
    if (m_valueButton->isChecked())
        m_valueEdit->setEnabled(true);
    else if (m_adjustButton->isChecked())
        m_valueEdit->setEnabled(false);
}

bool DLXPlaneParamInputWindow::runWithMode(int mode)
{
    // Set first, since the OK handler may change it to 0 while the dialog runs.
    m_mode = mode;
    return run();
}

bool DLXPlaneParamInputWindow::run()
{
    const Runner &runner = planeDialogRunner();
    return (runner ? runner(*this) : exec()) == QDialog::Accepted;
}

// "-", "+" and "." pass the validator on their way to a number but are none: they are refused
// as out of range rather than read as 0.
bool DLXPlaneParamInputWindow::readValue(double lowest, double highest,
                                         const QString &emptyMessage, double &value)
{
    XKQMessageBoxRequest request;
    request.icon = QMessageBox::Information;
    request.title = tr("warning");
    const QString text = m_valueEdit->text();
    if (text.isEmpty()) {
        request.text = emptyMessage;
        showMessageBox(request);
        return false;
    }
    bool ok = false;
    const double x = text.toDouble(&ok);
    // Both limits are included: for -360 to 360, 360 passes and 360.5 is refused. A refusal leaves
    // the caller's value untouched.
    if (!ok || x > highest || x < lowest) {
        request.text = tr("The value exceeds normal range. Modify it!");
        showMessageBox(request);
        return false;
    }
    value = x;
    return true;
}
