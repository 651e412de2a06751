// A frameless window offering the background pictures listed in "skin.xml" of the program folder
// as a grid of thumbnails; it shows the chosen one as its own background and announces it. A
// list that cannot be opened ends the construction with std::runtime_error "file open error!";
// one that is not XML leaves the window empty. The remembered skin ("config/skin") is read from
// "user.ini" of the per-user data folder.
#pragma once

#include <QStringList>
#include <QWidget>

class QTableWidget;

class DLXSkinWindow : public QWidget
{
    Q_OBJECT

public:
    // Throws std::runtime_error when the skin list cannot be opened.
    explicit DLXSkinWindow(QWidget *parent = nullptr);

    static QString skinListPath();
    static QString userSettingsPath();
    int skinCount() const { return m_paths.size(); }
    QStringList picturePaths() const { return m_paths; }
    QStringList captions() const { return m_captions; }
    QString backgroundPath() const { return m_background; }
    QTableWidget *table() const { return m_table; }

signals:
    void changeSkin(const QString &picturePath);

public slots:
    void varyfySkin(const QString &picturePath);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool readSkinList();
    void buildWindow();

    QStringList m_paths;
    QStringList m_captions;
    QString m_background;
    bool m_chosen = false;
    QTableWidget *m_table = nullptr;
    QSize m_firstPaintSize;
};
