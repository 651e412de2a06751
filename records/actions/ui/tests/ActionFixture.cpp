/*
 * Builds the floor tree with its total row for each test and finds rows by name. The constructor
 * configures the source fully before activating it, and the destructor gives back the reference
 * taken at the start.
 */
#include "ActionFixture.h"

#include "TVQExpandRowNode.h"

#include <QClipboard>
#include <QGuiApplication>

namespace actiontests {

void FloorSource::endBuildRows(TVQViewNode *viewNode, TVQCustomRowNode *parent)
{
    TVQTreeDataSource::endBuildRows(viewNode, parent);
    // Appended after the base has finished and only under the root, so the total row comes last;
    // row("total") relies on that.
    if (withTotalRow && parent == rootNode())
        parent->appendChild(new TVQExpandRowNode(parent, viewNode, TVQExpandRowNode::TotalRow, 0));
}

FloorTree::FloorTree()
    : model(actionmodels::siteModel())
    , source(new FloorSource)
    , boxes(QMessageBox::Yes)
{
    // Keeps the source alive when an action under test attaches and later releases it.
    source->retain();
    source->withTotalRow = true;
    source->setViews({floors().createView(QString())});
    source->addBand(QStringLiteral("Name"), QString(), QString(), QString())
        ->addColumn(QStringLiteral("ID"), QString(), QString(), QString());
    source->titleData().addTitle(QStringLiteral("Floor"), 160);
    source->titleData().addTitle(QStringLiteral("ID"), 60);
    // Comes after the views, the column and the total-row flag, since the flag is read while rows
    // are built.
    source->setActive(true);
    // The clipboard is shared by the whole process, so content from an earlier test must not leak
    // in.
    clearClipboard();
}

FloorTree::~FloorTree()
{
    source->release();
}

TVQCustomRowNode *FloorTree::row(const QString &name) const
{
    if (name == QLatin1String("total")) {
        const TVQCustomRowNode *root = source->rootNode();
        return root->childAt(root->childCount() - 1);
    }
    // An empty name gives null, which lets setCurrent clear the current row.
    return name.isEmpty() ? nullptr : actionmodels::rowNamed(*source, name);
}

void FloorTree::setCurrent(const QString &name) const
{
    source->setCurrentNode(row(name));
}

QStringList FloorTree::boxTexts() const
{
    QStringList texts;
    for (const XKQMessageBoxRequest &request : boxes.requests())
        texts << request.text;
    return texts;
}

void clearClipboard()
{
    QGuiApplication::clipboard()->clear();
}

} // namespace actiontests
