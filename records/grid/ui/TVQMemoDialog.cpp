/*
 * Shows a text in a modal editor window with OK and Cancel and hands the edited text back to the
 * caller. The function at the end builds the dialog, runs it and reads the text from the editor
 * once it has closed.
 */
#include "TVQMemoDialog.h"

#include "XKQDialogs.h"
#include "XKQFormat.h"
#include "XKQTr.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <memory>

TVQMemoDialog::TVQMemoDialog(const QString &caption, const QString &text, bool readOnly,
                             QWidget *parent)
    : QDialog(parent)
    , m_editor(new QPlainTextEdit(this))
{
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    auto *buttonBar = new QFrame(this);
    auto *buttons = new QHBoxLayout(buttonBar);
    buttons->setContentsMargins(0, 0, 2, 0);
    // The expanding spacer takes up the free width and so pushes both buttons to the right.
    buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    auto *ok = new QPushButton(TVQ::tr("OK"), buttonBar);
    auto *cancel = new QPushButton(TVQ::tr("Cancel"), buttonBar);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 2);
    layout->addWidget(m_editor);
    layout->addWidget(buttonBar);

    setWindowTitle(formatArg(TVQ::tr("Edit %s"), caption, QStringLiteral("%s")));
    m_editor->setPlainText(text);
    m_editor->setReadOnly(readOnly);

    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

QString TVQMemoDialog::text() const
{
    return m_editor->toPlainText();
}

bool editMemo(const QString &caption, QString &text, bool readOnly)
{
    const auto dialog = std::make_unique<TVQMemoDialog>(caption, text, readOnly);
    const bool accepted = execDialog(*dialog) == QDialog::Accepted;
    // The caller's text is replaced only after OK; on Cancel it stays as it was and the result is
    // false. The dialog outlives its closing, so its editor can still be read here.
    if (accepted)
        text = dialog->text();
    return accepted;
}
