/*
 * Offers a grid of fixed swatches, a default colour and a custom colour dialog. The constructor
 * builds the buttons through m_form and connects them; each kind of button has its own slot, and
 * the three slots all end in emitIfChanged(). That method compares the pick with the colour passed
 * to the constructor and emits signalColorChanged only when they differ.
 */
#include "DLXColorWidget.h"

#include "XKQDialogs.h"

#include <QAction>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>

namespace {

struct ColorSwatch
{
    const char *name;
    int red, green, blue;
};

// Rows from light (top) to dark, columns by hue; the first column is grey.
constexpr int kSwatchRows = 5;
constexpr int kSwatchColumns = 10;
// An entry left out of a row would still compile, as a null name with the colour 0, 0, 0, so keep
// each row at kSwatchColumns entries.
const ColorSwatch kColorSwatches[kSwatchRows][kSwatchColumns] = {
    {{"tbWhite", 214, 214, 214}, {"tbTurquoise", 93, 218, 255}, {"tbBlue", 129, 182, 255},
     {"tbBlueviolet", 186, 0, 255}, {"tbViolet", 229, 0, 255}, {"tbVioletred", 241, 79, 154},
     {"tbRed", 255, 122, 116}, {"tbRedyellow", 251, 205, 95}, {"tbYellow", 245, 255, 125},
     {"tbGreen", 150, 238, 125}},
    {{"tbWhite_1", 168, 168, 168}, {"tbTurquoise_1", 30, 204, 255}, {"tbBlue_1", 88, 152, 255},
     {"tbBlueviolet_1", 158, 0, 243}, {"tbViolet_1", 209, 0, 255}, {"tbVioletred_1", 235, 0, 115},
     {"tbRed_1", 255, 70, 53}, {"tbRedyellow_1", 255, 175, 0}, {"tbYellow_1", 243, 255, 56},
     {"tbGreen_1", 107, 231, 72}},
    {{"tbWhite_2", 121, 121, 121}, {"tbTurquoise_2", 26, 173, 224}, {"tbBlue_2", 84, 101, 238},
     {"tbBlueviolet_2", 118, 0, 216}, {"tbViolet_2", 166, 0, 196}, {"tbVioletred_2", 188, 0, 88},
     {"tbRed_2", 255, 0, 0}, {"tbRedyellow_2", 250, 122, 0}, {"tbYellow_2", 247, 255, 0},
     {"tbGreen_2", 77, 206, 29}},
    {{"tbWhite_3", 70, 70, 70}, {"tbTurquoise_3", 26, 144, 185}, {"tbBlue_3", 45, 79, 201},
     {"tbBlueviolet_3", 79, 0, 154}, {"tbViolet_3", 134, 0, 164}, {"tbVioletred_3", 156, 0, 76},
     {"tbRed_3", 227, 0, 0}, {"tbRedyellow_3", 222, 87, 0}, {"tbYellow_3", 198, 197, 0},
     {"tbGreen_3", 65, 173, 28}},
    {{"tbWhite_4", 0, 0, 0}, {"tbTurquoise_4", 20, 113, 145}, {"tbBlue_4", 28, 51, 135},
     {"tbBlueviolet_4", 65, 0, 125}, {"tbViolet_4", 106, 0, 129}, {"tbVioletred_4", 123, 0, 61},
     {"tbRed_4", 173, 0, 0}, {"tbRedyellow_4", 167, 69, 0}, {"tbYellow_4", 147, 150, 0},
     {"tbGreen_4", 50, 135, 18}},
};

} // namespace

DLXColorWidget::DLXColorWidget(const QColor &current, const QColor &defaultColor,
                               bool showDefault, QWidget *parent)
    : QWidget(parent)
    , m_currentColor(current)
    , m_defaultColor(defaultColor)
{
    // Has to come first: m_form's buttons are used right after it.
    setupUi();
    m_form.defaultButton->setIcon(colorSwatchIcon(QSize(20, 20), m_defaultColor));
    // The button is hidden rather than left out, because the tab order in setupUi() starts from
    // it.
    if (!showDefault)
        m_form.defaultButton->hide();
}

void DLXColorWidget::setupUi()
{
    m_form.setupUi(this, QStringLiteral("DLXColorWidget"), QStringLiteral("tbDefaultColor"),
                   QStringLiteral("tbCustomColor"));
    // Chains the tab order from the default button through the swatches, row by row, to the custom
    // button.
    QWidget *previous = m_form.defaultButton;
    for (int row = 0; row < kSwatchRows; ++row) {
        for (int column = 0; column < kSwatchColumns; ++column) {
            const ColorSwatch &swatch = kColorSwatches[row][column];
            const QColor color(swatch.red, swatch.green, swatch.blue);
            auto *action = new QAction(this);
            // The slot reads the colour back from this data; the icon only shows it.
            action->setData(color);
            action->setIcon(colorSwatchIcon(QSize(30, 30), color));
            QToolButton *button = m_form.addSwatch(this, action, row, column,
                                                   QLatin1String(swatch.name));
            // QToolButton::triggered passes the action along, so one slot serves all the swatches.
            connect(button, &QToolButton::triggered, this, &DLXColorWidget::slotPickColor);
            setTabOrder(previous, button);
            previous = button;
        }
    }
    setTabOrder(previous, m_form.customButton);
    // Sets texts on the buttons, so it can run only once m_form has created them.
    retranslateUi();
    connect(m_form.customButton, &QToolButton::clicked, this,
            &DLXColorWidget::slotPickCustomColor);
    connect(m_form.defaultButton, &QToolButton::clicked, this,
            &DLXColorWidget::slotPickDefaultColor);
}

void DLXColorWidget::retranslateUi()
{
    setWindowTitle(tr("Form"));
    m_form.defaultButton->setText(tr("Default Color"));
    m_form.customButton->setText(tr("Custom Color"));
}

QIcon DLXColorWidget::colorSwatchIcon(QSize size, const QColor &color)
{
    QPixmap pixmap(size);
    // A new QPixmap has undefined content; without this fill a translucent colour would be blended
    // with it.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(Qt::NoPen);
    painter.fillRect(pixmap.rect(), color);
    return QIcon(pixmap);
}

// Picking the current colour again emits nothing, so a DLXColorMenu around the widget stays open:
// with 255, 0, 0 current, a click on tbRed_2 has no effect. QColor's comparison includes the
// colour model, so the same shade held as HSV counts as different.
void DLXColorWidget::emitIfChanged(const QColor &color)
{
    if (color != m_currentColor)
        emit signalColorChanged(color);
}

void DLXColorWidget::slotPickColor(QAction *action)
{
    emitIfChanged(action->data().value<QColor>());
}

void DLXColorWidget::slotPickDefaultColor()
{
    emitIfChanged(m_defaultColor);
}

void DLXColorWidget::slotPickCustomColor()
{
    // An invalid colour has to be dropped here, because it would differ from a valid current
    // colour and be emitted as a pick.
    const QColor color = getColor(m_currentColor, this, QString(), true);
    if (color.isValid())
        emitIfChanged(color);
}
