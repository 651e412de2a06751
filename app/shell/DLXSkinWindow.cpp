/*
 * A frameless window that offers the skins of an XML list as a grid of cells and paints itself
 * with the current one. The constructor reads the list into two parallel lists, paths and
 * captions, and builds the grid from them. A click on a cell comes back through varyfySkin, which
 * repaints the window and passes the path on by signal. Until then the background comes from the
 * user's settings.
 */
#include "DLXSkinWindow.h"

#include "DLXAppPaths.h"
#include "DLXChangeSkin.h"
#include "DLXFramelessDrag.h"
#include "DLXPushButton.h"
#include "DLXShellPictures.h"

#include <QDomDocument>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QTableWidget>
#include <QVBoxLayout>

#include <stdexcept>

namespace {

// Three columns of 196 take 588 pixels, which fits the 610 left of the 620 wide window after its
// side margins.
constexpr int kColumns = 3;

} // namespace

DLXSkinWindow::DLXSkinWindow(QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    new DLXFramelessDrag(this);
    resize(620, 400);
    // A list that does not parse leaves the window without child widgets; one that cannot be
    // opened throws out of the constructor.
    if (readSkinList())
        buildWindow();
}

QString DLXSkinWindow::skinListPath()
{
    return programFolderPath() + QStringLiteral("/skin.xml");
}

QString DLXSkinWindow::userSettingsPath()
{
    return dataFolderPath() + QStringLiteral("/user.ini");
}

bool DLXSkinWindow::readSkinList()
{
    QFile file(skinListPath());
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw std::runtime_error("file open error!");
    QDomDocument document;
    if (!document.setContent(&file))
        return false;
    const QDomElement root = document.documentElement();
    const int count = root.attribute(QStringLiteral("count")).toInt();
    QDomElement skin = root.firstChildElement();
    // Stops at the stated count or at the last element, whichever comes first: a count of 5 over 4
    // skins gives 4 entries, and a missing count reads as 0 and gives none. Each skin's first
    // child holds the path and the second the caption, and both are appended together so that one
    // index serves both lists.
    for (int i = 0; i < count && !skin.isNull(); ++i, skin = skin.nextSiblingElement()) {
        const QDomElement picture = skin.firstChildElement();
        m_paths << picture.text();
        m_captions << picture.nextSiblingElement().text();
    }
    return true;
}

void DLXSkinWindow::buildWindow()
{
    auto *titleRow = new QHBoxLayout;
    titleRow->setSpacing(5);
    titleRow->setContentsMargins(10, 0, 5, 0);
    auto *logo = new QLabel(this);
    logo->setFixedSize(16, 16);
    logo->setScaledContents(true);
    logo->setPixmap(shellPicture(mainWindowResourcePath(QStringLiteral("logo.png"))));
    auto *title = new QLabel(tr("Corvane Change Skin"), this);
    title->setFixedHeight(30);
    title->setStyleSheet(QStringLiteral("color:white;"));
    auto *close = new DLXPushButton(this);
    close->setPixmap(shellPicture(mainWindowResourcePath(QStringLiteral("close_button.png"))));
    close->setToolTip(QStringLiteral("close"));
    // Hiding keeps the window object alive, so the cells and the chosen background are still there
    // when it is shown again.
    connect(close, &QPushButton::clicked, this, &QWidget::hide);
    titleRow->addWidget(logo, 0, Qt::AlignVCenter);
    titleRow->addWidget(title, 0, Qt::AlignVCenter);
    titleRow->addStretch();
    titleRow->addWidget(close, 0, Qt::AlignTop);

    m_table = new QTableWidget(this);
    m_table->setColumnCount(kColumns);
    // Rounds up so that a partly filled last row gets its place: 7 skins give (7 + 2) / 3 = 3
    // rows, and none give 0.
    m_table->setRowCount((m_paths.size() + kColumns - 1) / kColumns);
    m_table->horizontalHeader()->hide();
    m_table->verticalHeader()->hide();
    m_table->setShowGrid(false);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int column = 0; column < kColumns; ++column)
        m_table->setColumnWidth(column, 196);
    for (int row = 0; row < m_table->rowCount(); ++row)
        m_table->setRowHeight(row, 179);
    for (int i = 0; i < m_paths.size(); ++i) {
        // Created without a parent because setCellWidget hands the cell to the table, which then
        // deletes it.
        auto *cell = new DLXChangeSkin;
        cell->setSkin(m_paths[i], m_captions[i]);
        connect(cell, &DLXChangeSkin::changeSkin, this, &DLXSkinWindow::varyfySkin);
        m_table->setCellWidget(i / kColumns, i % kColumns, cell);
    }

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(5, 0, 5, 5);
    outer->addLayout(titleRow);
    outer->addWidget(m_table);
}

void DLXSkinWindow::varyfySkin(const QString &picturePath)
{
    m_background = picturePath;
    // From here on paintEvent stops reading the settings file, which would otherwise replace the
    // new background at the next repaint.
    m_chosen = true;
    update();
    emit changeSkin(picturePath);
}

void DLXSkinWindow::paintEvent(QPaintEvent *)
{
    // Read again at each paint until a skin is picked; a missing or empty setting falls back to
    // the built-in picture.
    if (!m_chosen) {
        QString configured;
        m_background = readIniValue(userSettingsPath(), QStringLiteral("skin"), configured) &&
                               !configured.isEmpty()
                           ? configured
                           : skinResourcePath(QStringLiteral("1_big"));
    }
    // The frame below keeps the size of the first paint, even if the window is resized later.
    if (!m_firstPaintSize.isValid())
        m_firstPaintSize = size();
    QPainter painter(this);
    painter.drawPixmap(rect(), skinPicture(m_background));
    painter.setPen(Qt::white);
    painter.fillRect(QRect(0, 0, width(), 30), Qt::white);
    painter.setPen(Qt::gray);
    const int w = m_firstPaintSize.width(), h = m_firstPaintSize.height();
    // Open at the top, where the 30 pixel band lies. Pixels count from 0, hence the - 1: at 620 x
    // 400 the lower right corner is (619, 399).
    const QPoint frame[] = {{0, 30}, {0, h - 1}, {w - 1, h - 1}, {w - 1, 30}};
    painter.drawPolyline(frame, 4);
}
