/*
 * Puts its own line edit into a combo box, forwards the selection signals and keeps the popup wide
 * enough for its content. showPopup sizes the popup and listens to a tree view until hidePopup, so
 * expanding a branch sizes it again. The read-only setting is held both here and in the line edit,
 * and clear-on-delete can be changed only while both say read-only.
 */
#include "XKQCustomComboBox.h"

#include "XKQComboBoxLineEdit.h"
#include "XKQEditorClipboard.h"

#include <QStyleOptionComboBox>
#include <QTreeView>

XKQCustomComboBox::XKQCustomComboBox(QWidget *parent)
    : QComboBox(parent)
{
    setLineEdit(new XKQComboBoxLineEdit(this));
    // Needs the line edit set just above, since the helper connects without a null check; a line
    // edit set later is not forwarded.
    xkq::forwardSelectionSignals(lineEdit(), this);
}

XKQComboBoxLineEdit *XKQCustomComboBox::ownLineEdit() const
{
    return qobject_cast<XKQComboBoxLineEdit *>(lineEdit());
}

bool XKQCustomComboBox::isReadOnly() const
{
    return lineEdit() && lineEdit()->isReadOnly();
}

void XKQCustomComboBox::setReadOnly(bool readOnly)
{
    if (readOnly == m_readOnly)
        return;
    m_readOnly = readOnly;
    if (XKQComboBoxLineEdit *edit = ownLineEdit())
        edit->setReadOnly(readOnly);
}

bool XKQCustomComboBox::hasSelectedText() const
{
    return xkq::hasSelection(lineEdit());
}

void XKQCustomComboBox::setCurrentIndexAndNotify(int index)
{
    // Sent before the change, and even for the index already current, so direct receivers still
    // see the old one.
    emit onSetCurrentIndex(index);
    setCurrentIndex(index);
}

bool XKQCustomComboBox::clearOnDelete() const
{
    XKQComboBoxLineEdit *edit = ownLineEdit();
    return m_readOnly && edit && edit->isReadOnly() ? edit->clearOnDelete() : true;
}

void XKQCustomComboBox::setClearOnDelete(bool on)
{
    XKQComboBoxLineEdit *edit = ownLineEdit();
    // Ignored unless read-only, so setReadOnly(true) must come first.
    if (m_readOnly && edit && edit->isReadOnly())
        edit->setClearOnDelete(on);
}

void XKQCustomComboBox::cut()
{
    if (lineEdit())
        lineEdit()->cut();
}

void XKQCustomComboBox::copy()
{
    if (lineEdit())
        lineEdit()->copy();
}

void XKQCustomComboBox::paste()
{
    if (lineEdit())
        lineEdit()->paste();
}

void XKQCustomComboBox::deleteSelectedText()
{
    xkq::deleteSelection(lineEdit());
}

void XKQCustomComboBox::adaptPopupWidth()
{
    int w = sizeHint().width();
    if (auto *tree = qobject_cast<QTreeView *>(view()))
        w = qMax(w, tree->sizeHint().width());
    // A hint of 80, a tree hint of 260 and a box 150 wide give a minimum of 260.
    w = qMax(w, width());
    if (QWidget *container = view()->window()) {
        container->setMinimumWidth(w);
        container->setMaximumWidth(1000);
    }
}

void XKQCustomComboBox::onExpandOrCollapsed(const QModelIndex &)
{
    adaptPopupWidth();
}

void XKQCustomComboBox::showPopup()
{
    adaptPopupWidth();
    QComboBox::showPopup();
    if (auto *tree = qobject_cast<QTreeView *>(view())) {
        // UniqueConnection keeps a repeated showPopup from connecting twice.
        connect(tree, &QTreeView::expanded, this, &XKQCustomComboBox::onExpandOrCollapsed,
                Qt::UniqueConnection);
        connect(tree, &QTreeView::collapsed, this, &XKQCustomComboBox::onExpandOrCollapsed,
                Qt::UniqueConnection);
    }
}

void XKQCustomComboBox::hidePopup()
{
    QComboBox::hidePopup();
    // Drops every connection from the tree to this box, not just the two made in showPopup.
    if (auto *tree = qobject_cast<QTreeView *>(view()))
        disconnect(tree, nullptr, this, nullptr);
}

void XKQCustomComboBox::resizeEvent(QResizeEvent *event)
{
    QComboBox::resizeEvent(event);
    if (!lineEdit())
        return;
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.editable = true;
    option.subControls =
        QStyle::SC_ComboBoxFrame | QStyle::SC_ComboBoxEditField | QStyle::SC_ComboBoxArrow;
    const QRect field =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    // Must follow the base handler, which sets its own geometry. A 100x20 field at (3,3) becomes
    // 104x24 at (1,1).
    lineEdit()->setGeometry(field.adjusted(-2, -2, 2, 2));
}
