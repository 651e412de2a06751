#pragma once

#include <QLineEdit>

// Text field of the lookup combo box; while read-only, Delete or Backspace empties it.
class XKQComboBoxLineEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit XKQComboBoxLineEdit(QWidget *parent = nullptr);

    bool clearOnDelete() const { return isReadOnly() ? m_clearOnDelete : true; }
    void setClearOnDelete(bool on);

public slots:
    void deleteSelectedText();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool m_clearOnDelete = true;
};
