#pragma once

#include <QFontComboBox>

// Font family picker of font cells; its popup is exactly as wide as the box.
class GFontList : public QFontComboBox
{
    Q_OBJECT
public:
    explicit GFontList(QWidget *parent = nullptr);

    void showPopup() override;

private:
    int m_popupGuard = 0;
};
