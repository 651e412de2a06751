#pragma once

#include "AbstractRtfOutput.h"

#include <QHash>
#include <QList>
#include <QStack>
#include <QTextBlockFormat>
#include <QTextCharFormat>

#include <memory>

class QTextCursor;
class QTextDocument;

namespace RtfReader {

// Writes what the reader delivers into a QTextDocument: character formats on a stack that
// follows the groups, one paragraph format applied to the current block, and the tables kept
// for look-ups. Lengths arrive in twips and are stored as pixels at 96 per inch.
class TextDocumentRtfOutput : public AbstractRtfOutput
{
public:
    explicit TextDocumentRtfOutput(QTextDocument *document);
    ~TextDocumentRtfOutput() override;

    void appendText(const QString &text) override;
    void insertParagraphBreak() override;
    void insertTab() override;
    void insertLeftSingleQuote() override;
    void insertRightSingleQuote() override;
    void insertLeftDoubleQuote() override;
    void insertRightDoubleQuote() override;
    void insertEnDash() override;
    void insertEmDash() override;
    void insertEnSpace() override;
    void insertEmSpace() override;
    void insertBullet() override;
    void resetParagraphFormat() override;
    void setParagraphAlignLeft() override;
    void setParagraphAlignCentre() override;
    void setParagraphAlignJustify() override;
    void setParagraphAlignRight() override;
    void setFirstLineIndent(int twips) override;
    void setLeftIndent(int twips) override;
    void setRightIndent(int twips) override;
    void setFontItalic(bool on) override;
    void setFontBold(bool on) override;
    void setFontUnderline(bool on) override;
    void setFontPointSize(int points) override;
    void setFontSuperscript() override;
    void setFontSubscript() override;
    void setForegroundColour(int colourIndex) override;
    void setHighlightColour(int colourIndex) override;
    void setParagraphPatternBackgroundColour(int colourIndex) override;
    void setFont(int fontIndex) override;
    void setDefaultFont(int fontIndex) override;
    void setTextDirectionLeftToRight() override;
    void setTextDirectionRightToLeft() override;
    void resetCharacterFormat() override;
    void insertImage(const QImage &image, const QTextImageFormat &format) override;
    void setPageHeight(int twips) override;
    void setPageWidth(int twips) override;
    void setSpaceBefore(int twips) override;
    void setSpaceAfter(int twips) override;
    void appendToColourTable(const QColor &colour) override;
    void insertFontTableEntry(const FontTableEntry &entry, int fontIndex) override;
    void insertStyleSheetTableEntry(unsigned int styleIndex,
                                    const StyleSheetTableEntry &entry) override;
    void beginGroup() override;
    void endGroup() override;

    // Largest picture size inserted; a larger size from the document is scaled down to it.
    static constexpr int maximumImageSide = 4096;

private:
    template<class Change>
    void changeCharFormat(Change change);
    template<class Change>
    void changeBlockFormat(Change change);
    QColor colour(int index) const;
    void insertCharacter(char16_t c);

    std::unique_ptr<QTextCursor> m_cursor;
    QStack<QTextCharFormat> m_charFormatStack;
    QTextBlockFormat m_paragraphFormat;
    QList<QColor> m_colourTable;
    QHash<int, FontTableEntry> m_fontTable;
    // Before any "deff" the first group start tries font 0.
    int m_defaultFont = 0;
    QHash<unsigned int, StyleSheetTableEntry> m_styleSheetTable;
    QTextDocument *m_document;
    bool m_haveSetFont = false;
};

} // namespace RtfReader
