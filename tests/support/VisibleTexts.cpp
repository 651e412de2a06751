/*
 * Walks the visible widgets below a root and collects the texts that have Latin letters but no
 * Chinese character. The visit picks the texts by widget class and hands each to one filter, which
 * cleans it and stores it with the class name of its owner. Menus are read through their actions,
 * so they need not be open. Repeats are dropped at the end.
 */
#include "VisibleTexts.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDockWidget>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QTabBar>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QToolBar>
#include <QToolButton>

namespace visibletexts {
namespace {

// One character from U+4E00 to U+9FFF settles it for the whole text. Without one, a text passes
// only if it has no ASCII letter: "12.5" and an empty text pass, "Save" does not.
bool readsChinese(const QString &text)
{
    bool latin = false;
    for (const QChar c : text) {
        if (c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF)
            return true;
        latin = latin || (c.unicode() < 0x80 && c.isLetter());
    }
    return !latin;
}

class Collector
{
public:
    void add(const QObject *owner, const QString &text)
    {
        // Tags go first, or the letters of "<b>" would count as Latin text.
        QString shown =
            Qt::mightBeRichText(text) ? QTextDocumentFragment::fromHtml(text).toPlainText() : text;
        // Removes the shortcut mark, so "&File" is reported as "File".
        shown.remove(QLatin1Char('&'));
        if (!readsChinese(shown))
            m_texts << QStringLiteral("%1: %2").arg(QLatin1String(owner->metaObject()->className()),
                                                    shown);
    }
    void addActions(const QWidget *widget)
    {
        for (const QAction *action : widget->actions()) {
            if (!action->isVisible() || action->isSeparator())
                continue;
            add(widget, action->text());
            add(widget, action->toolTip());
            // A closed submenu is an invisible widget that visit() would skip, so its actions are
            // read directly.
            if (action->menu())
                addActions(action->menu());
        }
    }
    void addSections(const QHeaderView *header)
    {
        const QAbstractItemModel *model = header->model();
        // A header without a model has nothing to read.
        for (int section = 0; model && section < header->count(); ++section) {
            if (!header->isSectionHidden(section))
                add(header, model->headerData(section, header->orientation()).toString());
        }
    }
    void visit(const QWidget *widget)
    {
        // This leaves out the whole subtree, so the root must be shown before the check.
        if (!widget->isVisible())
            return;
        if (const auto *button = qobject_cast<const QAbstractButton *>(widget)) {
            add(widget, button->text());
            add(widget, button->toolTip());
            if (const auto *tool = qobject_cast<const QToolButton *>(widget); tool && tool->menu())
                addActions(tool->menu());
        } else if (const auto *label = qobject_cast<const QLabel *>(widget)) {
            add(widget, label->text());
        } else if (const auto *box = qobject_cast<const QGroupBox *>(widget)) {
            add(widget, box->title());
        } else if (const auto *dock = qobject_cast<const QDockWidget *>(widget)) {
            add(widget, dock->windowTitle());
        } else if (const auto *tabs = qobject_cast<const QTabBar *>(widget)) {
            for (int i = 0; i < tabs->count(); ++i)
                add(widget, tabs->tabText(i));
        } else if (const auto *header = qobject_cast<const QHeaderView *>(widget)) {
            addSections(header);
        } else if (const auto *combo = qobject_cast<const QComboBox *>(widget)) {
            for (int i = 0; i < combo->count(); ++i)
                add(widget, combo->itemText(i));
        }
        // Not part of the chain above: a tool bar's actions are read here and its buttons again as
        // children, under another class name.
        if (qobject_cast<const QToolBar *>(widget) || qobject_cast<const QMenu *>(widget))
            addActions(widget);
        for (const QObject *child : widget->children()) {
            if (child->isWidgetType())
                visit(static_cast<const QWidget *>(child));
        }
    }
    QStringList texts() const { return m_texts; }

private:
    QStringList m_texts;
};

} // namespace

QStringList textsWithoutChinese(const QWidget *root)
{
    Collector collector;
    collector.visit(root);
    QStringList texts = collector.texts();
    texts.removeDuplicates();
    return texts;
}

} // namespace visibletexts
