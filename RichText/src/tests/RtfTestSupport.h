// Parses RTF text into a document and describes what came out, fragment by fragment.
#pragma once

#include "TextDocumentRtfOutput.h"
#include "rtfreader.h"

#include <QByteArray>
#include <QString>
#include <QTextDocument>

#include <memory>

struct ParsedRtf
{
    bool parsed = false;
    std::unique_ptr<QTextDocument> document = std::make_unique<QTextDocument>();
    std::unique_ptr<RtfReader::TextDocumentRtfOutput> output;
};

ParsedRtf parseRtf(const QByteArray &rtf);

// Text of each fragment with its formats in brackets ("x[b,i,u,20pt]"), fragments separated by
// "|", blocks by "¶" with non-default paragraph formats in braces; pictures as "<img WxH>".
QString describe(const QTextDocument &document);

// Three documents as the program stores them in rich-text cells: Chinese text in GBK hex
// escapes, a table, and a PNG picture.
QByteArray chineseFixture();
QByteArray tableFixture();
QByteArray pictureFixture();
