#!/usr/bin/env python3
"""Reads an .xlsx workbook with openpyxl, the library spreadsheet users' scripts open it with,
and prints what the tests check as JSON: per sheet its title, outline settings and cells (value,
openpyxl's data type, the Python type of the value, and the style of the cell's four borders
when they agree)."""
import json
import sys

import openpyxl


def border_style(cell):
    sides = [cell.border.left, cell.border.right, cell.border.top, cell.border.bottom]
    styles = {side.style if side is not None else None for side in sides}
    return styles.pop() if len(styles) == 1 else "mixed"


def sheet_json(sheet):
    outline = sheet.sheet_properties.outlinePr
    rows = []
    for row in sheet.iter_rows():
        rows.append([{"value": c.value, "dataType": c.data_type,
                      "type": type(c.value).__name__, "border": border_style(c)} for c in row])
    return {
        "title": sheet.title,
        "summaryBelow": None if outline is None else outline.summaryBelow,
        "summaryRight": None if outline is None else outline.summaryRight,
        "applyStyles": None if outline is None else outline.applyStyles,
        "rows": rows,
    }


def main():
    book = openpyxl.load_workbook(sys.argv[1])
    json.dump({"sheets": [sheet_json(s) for s in book.worksheets]}, sys.stdout, default=str)


if __name__ == "__main__":
    main()
