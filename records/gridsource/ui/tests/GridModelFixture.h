// The grid model of the item-model, view and delegate tests: a grid model whose own grid data
// source shows the fixture items laid out by Items.TVF.
#pragma once

#include "GridSourceFixture.h"
#include "TVQGridDataSourceModel.h"

#include <QDir>
#include <QWidget>

namespace gridsource {

// Renders the widget into build/screenshots/<name>.png; false when that fails.
inline bool saveScreenshot(QWidget &widget, const QString &name)
{
    const QDir folder(
        QDir(QStringLiteral(LOFTWISE_BINARY_DIR)).filePath(QStringLiteral("screenshots")));
    QDir().mkpath(folder.path());
    const QImage image = widget.grab().toImage();
    return !image.isNull() && image.save(folder.filePath(name + QStringLiteral(".png")));
}

struct GridModelTest : GridSourceTest
{
    std::unique_ptr<TVQGridDataSourceModel> model;
    TVQGridDataSource *grid = nullptr;

    void SetUp() override
    {
        GridSourceTest::SetUp();
        model = std::make_unique<TVQGridDataSourceModel>();
        grid = model->gridDataSource();
        grid->setViews({view});
        grid->loadGridSetting(dataFile(QStringLiteral("Items.TVF")));
        grid->setActive(true);
    }
    void TearDown() override
    {
        model.reset();
        GridSourceTest::TearDown();
    }
    // The top-level index of the item of that name, invalid when there is none.
    QModelIndex indexOf(const QString &name, int column) const
    {
        for (int row = 0; row < model->rowCount(); ++row) {
            const TVQCustomRowNode *node = model->rowNode(model->index(row, 0));
            if (node->record() && node->record().asString(QStringLiteral("Name")) == name)
                return model->index(row, column);
        }
        return QModelIndex();
    }
};

} // namespace gridsource
