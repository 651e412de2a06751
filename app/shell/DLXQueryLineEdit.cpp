/*
 * A fixed-size line edit that lays two picture buttons over its right end and turns their clicks
 * and the Return key into signals; it neither searches nor empties its text itself.
 */
#include "DLXQueryLineEdit.h"

#include "DLXAppPaths.h"
#include "DLXPushButton.h"
#include "DLXShellPictures.h"

namespace {

DLXPushButton *inlineButton(QWidget *parent, const QString &picture, int x)
{
    auto *button = new DLXPushButton(parent);
    button->setPixmap(shellPicture(toolbarIconPath(picture)));
    button->setCursor(Qt::PointingHandCursor);
    button->setGeometry(x, 3, 16, 16);
    return button;
}

} // namespace

DLXQueryLineEdit::DLXQueryLineEdit()
    : QLineEdit(nullptr)
    , m_search(inlineButton(this, QStringLiteral("QueryInEdit.png"), 132))
    , m_clear(inlineButton(this, QStringLiteral("ClearInEdit.png"), 151))
{
    // The right margin keeps typed text from running under the buttons: the field is 170 wide and
    // the first button starts at 132, which leaves 170 - 132 = 38 pixels.
    setTextMargins(0, 0, 38, 0);
    setFixedSize(170, 22);
    setStyleSheet(QStringLiteral(
        "QLineEdit {border: 1px solid gray; border-radius: 3px; padding:0px; background: white;  "
        "selection-background-color: darkgray;font-size:13px}"));
    connect(m_search, &QPushButton::clicked, this, &DLXQueryLineEdit::onSendQuery);
    connect(m_clear, &QPushButton::clicked, this, &DLXQueryLineEdit::onSendClear);
    connect(this, &QLineEdit::returnPressed, this, &DLXQueryLineEdit::onSendQuery);
}

void DLXQueryLineEdit::onSendQuery()
{
    emit signalQuery();
}

void DLXQueryLineEdit::onSendClear()
{
    emit signalClear();
}
