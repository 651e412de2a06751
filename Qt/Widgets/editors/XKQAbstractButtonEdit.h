#pragma once

#include <QMargins>
#include <QModelIndex>
#include <QWidget>

class QPushButton;

// A text editor with a small " ..." button at its right edge; the button, Control+Return or
// Alt+Up/Down ask the owner to open a chooser for the cell being edited.
class XKQAbstractButtonEdit : public QWidget
{
    Q_OBJECT
public:
    explicit XKQAbstractButtonEdit(QWidget *parent = nullptr);

    virtual QString text() const = 0;
    virtual void setText(const QString &text) = 0;
    virtual void setEditable(bool editable) = 0;
    virtual bool selectAllText() = 0;
    virtual bool moveToEnd(bool lineBreak) = 0;
    virtual bool moveToEnd() { return moveToEnd(false); }
    virtual QMargins editorContentsMargins() const = 0;
    virtual void setEditorContentsMargins(const QMargins &margins) = 0;

    QModelIndex index() const { return m_index; }
    void setIndex(const QModelIndex &index) { m_index = index; }
    QString buttonText() const;
    void setButtonText(const QString &text);
    QPushButton *button() const { return m_button; }
    // While true, focus loss and hiding of the inner editor stay inside the button edit.
    bool holdEditorFocusEvents() const { return m_holdEditorFocusEvents; }
    void setHoldEditorFocusEvents(bool hold) { m_holdEditorFocusEvents = hold; }

public slots:
    void onEllipsisButtonClicked();

signals:
    void ellipsisButtonClicked();
    void ellipsisButtonClicked(const QModelIndex &index);

protected:
    // Installs the inner editor: event filter, focus proxy and first layout.
    void adoptEditor(QWidget *editor, bool multiLine);
    void layoutEditor();
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    bool filterKey(QKeyEvent *event);
    // Sends a copy of the event to the button edit itself, where the delegate's filter sees it.
    bool passToSelf(QEvent *event);

    QPushButton *m_button;
    QWidget *m_editor = nullptr;
    bool m_multiLine = false;
    QModelIndex m_index;
    bool m_holdEditorFocusEvents = true;
};
