#pragma once

#include "CorvaneTextHeightCache.h"
#include "CorvaneTextLayoutCache.h"

#include <QFont>
#include <QItemDelegate>
#include <QPointer>
#include <QTextLayout>

class CorvaneAbstractItemView;
class QAbstractSpinBox;
class QComboBox;
class QDateTimeEdit;
class QKeyEvent;
class QTextLayout;
class XKQLineWidthComboBox;
class XKQWindowComboBox;

// The grids' item delegate: decides an editor kind per cell, creates that editor, loads it from
// the cell's edit value and writes it back by the value's type, and filters the editor's keys
// and focus so that Return, Tab, the arrows and a focus loss commit through the view's veto.
class CorvaneDefaultItemDelegate : public QItemDelegate
{
    Q_OBJECT
public:
    enum GDataType {
        gdtNone = 0,
        gdtAuto = 1,
        gdtText = 2,
        gdtLineEdit = 3,
        gdtPlainButtonEdit = 4,
        gdtLineButtonEdit = 5,
        gdtTextAlt = 6,
        gdtCheckBox = 7,
        gdtDateTime = 8,
        gdtImage = 9,
        gdtNoEditor = 10,
        gdtFont = 11,
        gdtColor = 12,
        gdtLineWidth = 13,
        gdtSpinBox = 14,
        gdtComboBox = 15,
        gdtComboBoxAlt = 16,
        gdtWindowComboBox = 17
    };
    Q_ENUM(GDataType)
    enum GAspectRatioMode {
        garIgnoreAspectRatio = 0,
        garKeepAspectRatio = 1,
        garKeepAspectRatioByExpanding = 2,
        garOriginalSize = 3
    };
    Q_ENUM(GAspectRatioMode)

    explicit CorvaneDefaultItemDelegate(QObject *parent = nullptr);
    ~CorvaneDefaultItemDelegate() override;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;

    virtual bool canEdit(const QModelIndex &dataIndex) const;
    virtual GDataType dataType(const QModelIndex &dataIndex, bool &readOnly) const;
    virtual void initButtonEdit(QWidget *editor, const QModelIndex &dataIndex) const;
    virtual void initComboBox(QComboBox *editor, const QModelIndex &dataIndex) const;
    virtual void initWindowComboBox(XKQWindowComboBox *editor, const QModelIndex &dataIndex) const;
    virtual void initLineWidthComboBox(XKQLineWidthComboBox *editor,
                                       const QModelIndex &dataIndex) const;
    virtual void initSpinBox(QAbstractSpinBox *editor, const QModelIndex &dataIndex) const;
    virtual void initDateTimeEdit(QDateTimeEdit *editor, const QModelIndex &dataIndex) const;
    virtual void comboBoxActivated(QComboBox *editor, const QModelIndex &cellIndex,
                                   const QModelIndex &popupIndex);
    virtual QVariant editorValue(QWidget *editor, const QModelIndex &index) const;

    // The application's index behind a view index (through the tree and group models).
    static QModelIndex dataIndex(const QModelIndex &index);
    bool checkCommitAndClose(QWidget *editor, QAbstractItemDelegate::EndEditHint hint);
    // Selects the editor's whole text so that the user can retype after a refused commit.
    void selectEditorText(QWidget *editor) const;

    QWidget *editor() const { return m_editor; }
    void setEditor(QWidget *editor) { m_editor = editor; }
    bool hasEditor() const { return m_editor != nullptr; }
    CorvaneAbstractItemView *view() const { return m_view; }
    void setView(CorvaneAbstractItemView *view) { m_view = view; }
    QModelIndex editingIndex() const { return m_editingIndex; }
    // The view names the cell it asks about (a check box it tests or toggles).
    void setEditingIndex(const QModelIndex &index) const { m_editingIndex = index; }
    QKeyEvent *currentKeyEvent() const { return m_currentKeyEvent; }
    double scale() const { return m_scale; }
    void setScale(double scale) { m_scale = scale; }
    int wrapMode() const { return m_wrapMode; }
    void setWrapMode(int mode) { m_wrapMode = mode; }

    bool commitOnSelect() const { return m_commitOnSelect; }
    void setCommitOnSelect(bool on) { m_commitOnSelect = on; }
    bool closeEditorOnFocusOut() const { return m_closeEditorOnFocusOut; }
    void setCloseEditorOnFocusOut(bool on, bool ignoreWindowDeactivation);
    bool ignoreWindowDeactivation() const { return m_ignoreWindowDeactivation; }
    bool comboCompleter() const { return m_comboCompleter; }
    void setComboCompleter(bool on) { m_comboCompleter = on; }
    bool useBlendColor() const { return m_useBlendColor; }
    void setUseBlendColor(bool on) { m_useBlendColor = on; }
    bool passEnterToView() const { return m_passEnterToView; }
    void setPassEnterToView(bool on) { m_passEnterToView = on; }
    bool editNextOnEnter() const { return m_editNextOnEnter; }
    void setEditNextOnEnter(bool on) { m_editNextOnEnter = on; }
    bool includeLeading() const { return m_includeLeading; }
    void setIncludeLeading(bool on) { m_includeLeading = on; }
    bool lastCommitAccepted() const { return m_lastCommitAccepted; }
    void setLastCommitAccepted(bool accepted) { m_lastCommitAccepted = accepted; }
    bool noEllipsis() const { return m_noEllipsis; }
    void setNoEllipsis(bool on) { m_noEllipsis = on; }
    void setSkipNextFocusOut(bool on) { m_skipNextFocusOut = on; }
    bool isBoolValue(const QModelIndex &index) const;

    // Roles the painting reads besides Qt's.
    enum PaintRole {
        DecorationPositionRole = 28,
        InnerMarginRole = 262,
        DiagonalDownRole = 265,
        DiagonalUpRole = 266,
        DecorationAlignmentRole = 275
    };
    // What a cell of another value type shows, as answered to onQueryIndexDataType.
    enum DisplayKind {
        PlainDisplay = 0,
        LinkDisplay = 1,
        RtfDisplay = 2,
        BarGradeDisplay = 3,
        UnitDisplay = 4
    };

    // The text fitted into rect by greedy word wrap: at most maxLines lines, the last one
    // elided (or, with noEllipsis, the rest dropped). Lines are not separated.
    QString wrapLines(int &linesUsed, int maxLines, const QRect &rect, const QString &text,
                      const QStyleOptionViewItem &option) const;
    QString elideText(const QRect &rect, const QString &text,
                      const QStyleOptionViewItem &option) const;
    // The same per '\n'-separated paragraph, sharing the lines the rectangle holds.
    QString elideParagraphs(const QRect &rect, const QString &text,
                            const QStyleOptionViewItem &option) const;
    // Lays the current text layout (the text being drawn) out at the line width.
    QSizeF doTextLayout(int lineWidth) const;
    // How many lines of the current text layout, leading included, the rectangle holds.
    int lineCapacity(const QRect &rect) const;

public slots:
    void doComboBoxActivated(int row);

signals:
    void onQueryImageAspectRatioMode(const QModelIndex &index,
                                     CorvaneDefaultItemDelegate::GAspectRatioMode &ratioMode);
    void onQueryFloatOrDoubleViewFormat(const QModelIndex &index, QString &text);
    void onQueryIndexDataType(const QModelIndex &index,
                              CorvaneDefaultItemDelegate::GDataType &dataType);
    void onCommitDataAndCloseEditor();
    void checkCommitData(QWidget *editor, bool &canClose);

protected:
    // The tree column paints the delegate's background under its decoration.
    friend class CorvaneTableView;
    bool eventFilter(QObject *object, QEvent *event) override;
    virtual void drawBackground(QPainter *painter, const QStyleOptionViewItem &option,
                                const QModelIndex &index) const;
    void drawFocus(QPainter *painter, const QStyleOptionViewItem &option,
                   const QRect &rect) const override;
    // The option for a cell: its font (scaled), alignment by value type and foreground.
    QStyleOptionViewItem setOptions(const QModelIndex &index,
                                    const QStyleOptionViewItem &option) const;
    QRect textLayoutBounds(const QStyleOptionViewItem &option) const;
    void drawEditorButton(QPainter *painter, QStyleOptionViewItem &option,
                          QRect &displayRect) const;
    void drawDiagonals(QPainter *painter, const QRect &rect, const QModelIndex &index) const;
    void drawCellText(QPainter *painter, const QStyleOptionViewItem &option, const QRect &rect,
                      const QString &text, const QModelIndex &index) const;
    // Draws the text laid out with the delegate's wrap mode, elided to fit the rectangle.
    void drawText(QPainter *painter, const QStyleOptionViewItem &option, const QRect &rect,
                  const QString &text) const;
    // The data type with gdtAuto resolved from the edit value's type.
    GDataType resolvedType(const QModelIndex &dataIndex, bool &readOnly) const;
    QFont cellFont(const QModelIndex &index) const { return cellFont(index, QFont()); }
    // The cell's font role over baseFont, at the delegate's zoom.
    QFont cellFont(const QModelIndex &index, const QFont &baseFont) const;

private:
    bool filterKey(QWidget *editor, QKeyEvent *event);
    bool filterEnter(QWidget *editor, QKeyEvent *event);
    bool filterFocusOut(QWidget *editor, QEvent *event);
    QVariant valueToWrite(QWidget *editor, GDataType type, int valueType, bool forCommit) const;
    void sendPast(QWidget *editor, QEvent *event);
    void paintCheckBox(QPainter *painter, const QStyleOptionViewItem &option,
                       const QModelIndex &index, const QVariant &value) const;
    void paintLineSample(QPainter *painter, const QStyleOptionViewItem &option,
                         const QModelIndex &index, int width) const;
    void paintNumber(QPainter *painter, const QStyleOptionViewItem &option,
                     const QModelIndex &index, const QString &text) const;
    void paintSwatch(QPainter *painter, const QStyleOptionViewItem &option,
                     const QModelIndex &index, const QColor &colour) const;
    void paintImage(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index,
                    const QImage &image) const;
    void paintSpecial(QPainter *painter, const QStyleOptionViewItem &option,
                      const QModelIndex &index, const QVariant &value, int kind) const;
    void paintOrdinary(QPainter *painter, const QStyleOptionViewItem &option,
                       const QModelIndex &index, const QVariant &value) const;

    mutable QModelIndex m_editingIndex;
    mutable QPointer<QWidget> m_editor;
    QPointer<CorvaneAbstractItemView> m_view;
    mutable int m_activatedComboRow = -1;
    double m_scale = 1.0;
    QKeyEvent *m_currentKeyEvent = nullptr;
    bool m_commitOnSelect = true;
    bool m_closeEditorOnFocusOut = false;
    bool m_inCommitCheck = false;
    mutable bool m_settingModelData = false;
    mutable bool m_lastCommitAccepted = true;
    bool m_useBlendColor = false;
    bool m_includeLeading = false;
    bool m_passEnterToView = false;
    bool m_editNextOnEnter = false;
    bool m_noEllipsis = false;
    bool m_skipNextFocusOut = false;
    bool m_focusOutCommitEnabled = true;
    bool m_ignoreWindowDeactivation = false;
    bool m_comboCompleter = true;
    int m_wrapMode = 4;
    mutable CorvaneTextHeightCache m_textHeights;
    mutable CorvaneTextLayoutCache m_textLayouts;
    mutable QTextLayout m_textLayout; // the current text layout
};
