/*
 * Gives QComboBox the clipboard names shared by the in-cell editors, a read-only state and popup
 * sizing. The two do... slots receive the line edit's signals and emit them again without
 * arguments.
 */
#pragma once

#include <QComboBox>

// Editable combo box of lookup cells; its popup adapts its width to the content and follows a
// tree view's expanding and collapsing.
class XKQCustomComboBox : public QComboBox
{
    Q_OBJECT
    Q_PROPERTY(bool readOnly READ isReadOnly WRITE setReadOnly)
    Q_PROPERTY(bool hasSelectedText READ hasSelectedText)
public:
    explicit XKQCustomComboBox(QWidget *parent = nullptr);

    bool isReadOnly() const;
    void setReadOnly(bool readOnly);
    bool hasSelectedText() const;
    void setCurrentIndexAndNotify(int index);
    bool clearOnDelete() const;
    void setClearOnDelete(bool on);

    void showPopup() override;
    void hidePopup() override;

public slots:
    void cut();
    void copy();
    void paste();
    void deleteSelectedText();
    void onExpandOrCollapsed(const QModelIndex &index);
    void doCursorPositionChanged(int, int) { emit cursorPositionChanged(); }
    void doSelectionChanged() { emit selectionChanged(); }

signals:
    void onSetCurrentIndex(int index);
    void cursorPositionChanged();
    void selectionChanged();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    class XKQComboBoxLineEdit *ownLineEdit() const;
    void adaptPopupWidth();

    // The value last passed to setReadOnly. isReadOnly asks the line edit instead, so the two
    // differ if the line edit is made read-only directly.
    bool m_readOnly = false;
};
