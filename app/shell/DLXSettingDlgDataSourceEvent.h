// What the settings dialog's colour grid shows and stores: colours as colours (an element type's
// colour is kept with alpha 0), a texture as its picture, and nothing for the colour cells of a
// group row. Texture text typed into an editor never changes the texture.
#pragma once

#include "TVQDataSourceHandlers.h"
#include "TVQModel.h"

#include <QImage>

class DLXSettingDlgDataSourceEvent : public TVQQueryCellValueEvent,
                                     public TVQQueryEditHideEvent,
                                     public TVQGetEditTextEvent
{
public:
    DLXSettingDlgDataSourceEvent(const TVQModel &projectModel, quint64 projectId);

    void queryCellValue(TVQCustomRowNode *node, int column, TVQField field, TVQRecord record,
                        QVariant &value, bool &handled) override;
    void queryEditHide(TVQCustomRowNode *node, int column, TVQField field, TVQRecord record,
                       QVariant &value, bool &result, bool &handled) override;
    void getEditText(TVQCustomRowNode *node, int column, TVQField field, TVQRecord record,
                     QVariant &value, bool &handled) override;

    // The texture's picture scaled to the cell (150 x 15); null without a texture record or
    // a readable picture.
    QImage texturePicture(quint64 textureId) const;

private:
    TVQModel m_model;
    quint64 m_projectId;
};
