/*
 * Shows a modal reminder for as long as a Boolean option in the system database allows it. exec
 * asks isPromptWanted before any window appears, and slotOK clears the option when the box is
 * ticked. Both read the record afresh through optionRecord, using the model taken when the dialog
 * was built.
 */
#include "DLXNewFloorPromptDlg.h"

#include "DLXAppContext.h"
#include "TVQRecord.h"
#include "TVQTable.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const char kOption[] = "ShowAddFloorPrompt";

TVQRecord optionRecord(const TVQModel &systemModel)
{
    // A missing link, be it the model, the table or its first row, ends in an empty record, so
    // callers need only one isEmpty test.
    if (systemModel.isEmpty())
        return TVQRecord();
    const TVQTable options =
        systemModel.tableByName(QStringLiteral("DB"), QStringLiteral("Option"));
    if (options.isEmpty() || options.recordCount() == 0)
        return TVQRecord();
    return options.record(0);
}

} // namespace

DLXNewFloorPromptDlg::DLXNewFloorPromptDlg(QWidget *parent)
    : QDialog(parent)
    , m_systemModel(appContext() ? appContext()->systemModel() : TVQModel())
    , m_stopBox(new QCheckBox(tr("Stop displaying this dialog."), this))
{
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setWindowTitle(tr("Prompt"));
    auto *text = new QLabel(tr("Please create buildings and floors properly. They cannot be "
                               "modified after uploading a model."),
                            this);
    text->setWordWrap(true);
    text->setFixedSize(280, 60);
    text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto *close = new QPushButton(tr("Close"), this);
    connect(close, &QPushButton::clicked, this, &DLXNewFloorPromptDlg::slotOK);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addWidget(m_stopBox, 0, Qt::AlignLeft | Qt::AlignBottom);
    layout->addWidget(close, 0, Qt::AlignRight | Qt::AlignBottom);
    setFixedSize(300, 150);
}

bool DLXNewFloorPromptDlg::isPromptWanted() const
{
    const TVQRecord option = optionRecord(m_systemModel);
    return !option.isEmpty() && option.asBoolean(QLatin1String(kOption));
}

int DLXNewFloorPromptDlg::exec()
{
    if (!isPromptWanted())
        return QDialog::Accepted;
    return QDialog::exec();
}

void DLXNewFloorPromptDlg::slotOK()
{
    // The Close button comes through here, whereas Escape or the title bar ends the dialog through
    // reject, and a ticked box is then not stored.
    const TVQRecord option = optionRecord(m_systemModel);
    if (m_stopBox->isChecked() && !option.isEmpty())
        option.setAsBoolean(QLatin1String(kOption), false);
    accept();
}
