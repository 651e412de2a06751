#pragma once

#include <QComboBox>
#include <QVector>

// Colour picker of colour cells: 17 standard swatches, the colours added with addColor, one
// extra entry for a chosen colour and "more...", which opens the colour dialog.
class GColorList : public QComboBox
{
    Q_OBJECT
public:
    explicit GColorList(QWidget *parent = nullptr);

    int findColor(const QColor &color) const;
    int addColor(const QColor &color);
    int setColor(const QColor &color);
    void selectColor(const QColor &color);
    void setCurrentColorIndex(int index);
    QColor currentColor() const;
    QColor color() const { return m_color; }

public slots:
    void moreColorClicked(int index);

signals:
    void colorIndexChange(int index);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void build();
    QIcon swatch(const QColor &color) const;
    QIcon moreIcon() const;
    QColor entryColor(int index) const;

    QSize m_iconSize;
    QColor m_color = Qt::white;
    bool m_updating = true;
    int m_index = 0;
    QVector<QColor> m_customColors;
};
