// The kinds of row elements: a container laying out a row of elements, a text, a picture, a
// push button and an eye check box.
#pragma once

#include "DLXTreeItemElement.h"

#include <QString>

// Lays its children out from left to right; expanding children share the spare width.
class DLXTreeItemView : public DLXTreeItemElement
{
    Q_OBJECT
public:
    explicit DLXTreeItemView(QObject *parent = nullptr);
    void paint(QPainter *painter) override;
    QSize sizeHint() const override { return {0, 20}; }
    QSize minimumSize() const override { return {0, 0}; }
    QSize maximumSize() const override;
    void setGeometry(const QRect &rect) override;
};

class DLXTreeItemLineEdit : public DLXTreeItemElement
{
    Q_OBJECT
public:
    explicit DLXTreeItemLineEdit(QObject *parent = nullptr);
    QString text() const { return m_text; }
    void setText(const QString &text) { m_text = text; }
    void paint(QPainter *painter) override;
    QSize sizeHint() const override { return {0, 20}; }
    QSize minimumSize() const override;
    QSize maximumSize() const override;

private:
    QString m_text;
};

class DLXTreeItemPicture : public DLXTreeItemElement
{
    Q_OBJECT
public:
    using DLXTreeItemElement::DLXTreeItemElement;
    void paint(QPainter *painter) override;
    QSize sizeHint() const override { return {20, 20}; }
    QSize minimumSize() const override { return {0, 0}; }
    QSize maximumSize() const override;
};

// Clicked by a press and a later release routed to it.
class DLXTreeItemButton : public DLXTreeItemElement
{
    Q_OBJECT
public:
    explicit DLXTreeItemButton(QObject *parent = nullptr);
    bool isPressed() const { return m_pressed; }
    void mousePress(Qt::MouseButtons buttons, const QPoint &pos) override;
    void mouseRelease(Qt::MouseButtons buttons, const QPoint &pos) override;
    void paint(QPainter *painter) override;
    QSize sizeHint() const override { return {20, 20}; }
    QSize minimumSize() const override { return {0, 0}; }
    QSize maximumSize() const override;

signals:
    void signalClicked();

protected:
    // Disarms the button and reports the click; false when it was not armed.
    bool completeClick();

private:
    bool m_pressed = false;
};

// An eye that cycles Unchecked or PartiallyChecked to Checked and Checked to Unchecked on each
// click; the state is the element's own.
class DLXTreeItemCheckBox : public DLXTreeItemButton
{
    Q_OBJECT
public:
    using DLXTreeItemButton::DLXTreeItemButton;
    int checkState() const { return m_checkState; }
    void setCheckState(int state) { m_checkState = state; }
    void mouseRelease(Qt::MouseButtons buttons, const QPoint &pos) override;
    void paint(QPainter *painter) override;

signals:
    void signalCheckStateChanged(Qt::CheckState state);

private:
    int m_checkState = Qt::Unchecked;
};
