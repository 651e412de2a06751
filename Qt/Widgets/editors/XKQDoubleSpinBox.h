#pragma once

#include <QDoubleSpinBox>

class QDoubleValidator;

namespace xkq {

// Floating-point cell editor over the whole finite double range. Outside its standard format it
// shows values as general numbers with up to 15 significant digits and accepts exponent input;
// a value is kept exactly until its text is edited, so an untouched editor gives back the very
// value it was given.
class XKQDoubleSpinBox : public QDoubleSpinBox
{
    Q_OBJECT
    Q_PROPERTY(bool hasSelectedText READ hasSelectedText)
public:
    explicit XKQDoubleSpinBox(QWidget *parent = nullptr);
    ~XKQDoubleSpinBox() override;

    bool standardFormat() const { return m_standardFormat; }
    void setStandardFormat(bool on);
    bool hasSelectedText() const;

    QValidator::State validate(QString &text, int &position) const override;
    double valueFromText(const QString &text) const override;
    QString textFromValue(double value) const override;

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

private:
    bool m_standardFormat = true;
    int m_savedDecimals;
    mutable QDoubleValidator *m_validator = nullptr;
    // The value as last set, given back for its unedited text.
    double m_exactValue = 0.0;
};

} // namespace xkq
