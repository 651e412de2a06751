// The spreadsheet application behind the program id "Excel.Application": the objects and
// members that a quantity export drives, over XlsxBook.
//
//   Application  SetVisible(), Version() (16.0), Quit; Visible, DisplayAlerts; Workbooks
//   Workbooks    Add, Count(); Item(index)
//   Workbook     SaveAs(path[, format]) (only 51, .xlsx), Close([save]); Sheets, Worksheets
//   Sheets       Count(), Add (appends); Item(index)
//   Worksheet    Name; Outline; Cells(row, column)
//   Outline      AutomaticStyles, SummaryRow (0 above, 1 below),
//                SummaryColumn (-4131 left, -4152 right; also as its unsigned bit pattern)
//   Range        Value, Value2; Borders
//   Borders      Weight (1 hairline, 2 thin, -4138 medium, 4 thick)
#pragma once

#include <memory>

namespace vmk {

class AxDispatch;

std::unique_ptr<AxDispatch> createExcelApplication();

} // namespace vmk
