/*
 * Copies the stored settings of a grid layout onto a table view, option by option. The flow is one
 * way and nothing is remembered, so a setting changed later reaches the view only through another
 * call.
 */
#include "TVQGridDisplayOptions.h"

#include "CorvaneHeaderView.h"
#include "CorvaneTableView.h"
#include "TVQCellAttributes.h"
#include "XKQCustomGridSetting.h"

void applyGridDisplayOptions(CorvaneTableView &view, const XKQCustomGridSetting &setting)
{
    const auto on = [&setting](XKQGridOption option) { return setting.option(option); };
    const auto sizing = [](bool allowed) {
        return allowed ? CorvaneHeaderView::Interactive : CorvaneHeaderView::Fixed;
    };
    view.horizontalHeader()->setSectionResizeMode(sizing(on(goColSizing)));
    view.verticalHeader()->setSectionResizeMode(sizing(on(goRowSizing)));
    view.setTreeLineStyle(on(goShowAsTree) ? 2 : 3);
    view.setRangeSelect(on(goRangeSelect));
    view.setShowSelectionFrame(on(goCellFilling));
    // One option drives both copy and paste, so a layout cannot allow one without the other.
    view.setAllowCopy(on(goAllowCopyPaste));
    view.setAllowPaste(on(goAllowCopyPaste));
    view.setAlwaysShowEditor(on(goAlwaysShowEditor));
    view.setUseBlendColor(on(goUseBlendColor));
    view.setGridLineWidth(setting.gridLineWidth());
    // Colours are kept in the setting in a stored form and have to pass through storedColour
    // before the view can use them.
    view.setGridLineColor(tvq::storedColour(setting.gridLineColor()));
    view.setShowHorizontalLines(on(goHorzLine));
    view.setShowVerticalLines(on(goVertLine));
    view.setAllowSelectRow(on(goAllowSelectRow));
    view.setAllowSelectColumn(on(goAllowSelectCol));
    view.horizontalHeader()->setSectionsMovable(on(goColMoving));
    view.setPassEnterToView(on(goReturnKeyAsTab));
    view.setCloseEditorOnFocusOut(on(goHideEditOnExit), false);
    view.setMultiSelection(on(goMultiSelection));
    view.setFillWithEditData(on(goCellFillEditField));
    view.setAllowSelectAll(on(goAllowSelectAll));
    view.setBackgroundColor(tvq::storedColour(setting.gridColor()));
    view.setShowFrame(on(goBorderStyle));
    view.setHeaderGradient(on(goAllow3DStyle));
}

void applyGridLineOptions(CorvaneTableView &view, const XKQCustomGridSetting &setting)
{
    // Despite its name, goFixedCellEvent is the option that decides here whether header lines take
    // the grid colour.
    view.setHeaderUseGridColor(setting.option(goFixedCellEvent));
    view.setBorderColor(tvq::storedColour(setting.boundLineColor()));
}
