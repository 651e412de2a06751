#pragma once

#include <QAbstractSpinBox>
#include <QVariant>

namespace xkq {

// Integer cell editor for the values an int cannot hold: unsigned int, and 64-bit long and
// unsigned long cells. Its range is the whole range of its value type.
class XKQLongSpinBox : public QAbstractSpinBox
{
    Q_OBJECT
    Q_PROPERTY(bool hasSelectedText READ hasSelectedText)
public:
    // valueType: the QMetaType id of the cell value (UInt, Long, ULong, LongLong, ULongLong).
    explicit XKQLongSpinBox(int valueType, QWidget *parent = nullptr);

    int valueType() const { return m_valueType; }
    // The value as a QVariant of the value type.
    QVariant value() const;
    void setValue(const QVariant &value);
    bool hasSelectedText() const;

    QValidator::State validate(QString &text, int &position) const override;
    void stepBy(int steps) override;

public slots:
    void cut();
    void copy();
    void paste();
    void deleteSelectedText();
    void doSelectionChanged() { emit selectionChanged(); }
    void doCursorPositionChanged(int, int) { emit cursorPositionChanged(); }

signals:
    void selectionChanged();
    void cursorPositionChanged();

protected:
    StepEnabled stepEnabled() const override;

private:
    bool isSigned() const;
    // Parses the text within the range; false when it is no number of the range.
    bool parse(const QString &text, qint64 &signedValue, quint64 &unsignedValue) const;
    void show(qint64 signedValue, quint64 unsignedValue);

    int m_valueType;
    qint64 m_min = 0;
    qint64 m_max = 0;
    quint64 m_umax = 0;
    qint64 m_signed = 0;
    quint64 m_unsigned = 0;
};

} // namespace xkq
