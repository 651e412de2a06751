// Text searching, editing, case, comparison and quoting helpers. Positions are 0-based and -1
// means "not found"; nothing here throws.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringRef>

// The framework's name for QString in signal signatures: receivers connected by signature
// name the argument so.
using GString = QString;

// Search and edit
int strLength(const QString &text);
QString trim(const QString &text);
QString trimLeft(const QString &text);
QString trimRight(const QString &text);
QString subString(const QString &text, int start, int count);
QString leftString(const QString &text, int n);
QString rightString(const QString &text, int n);
int indexOfText(const QString &subText, const QString &text);
int indexOfTextFrom(const QString &subText, const QString &text, int from);
int indexOfChar(QChar ch, const QString &text);
int lastIndexOfText(const QString &subText, const QString &text, int n);
int lastIndexOfChar(QChar ch, const QString &text, int n);
int lastIndexOfCharFrom(QChar ch, const QString &text, int from);
int indexOfNthText(const QString &subText, const QString &text, int n);
int indexOfNthChar(char ch, const QString &text, int n);
bool containsText(const QString &text, const QString &subText);
int countChar(char ch, const QString &text);
QString replaceText(const QString &text, const QString &before, const QString &after);
QString regexReplace(const QString &text, const QString &pattern, const QString &after);
QString stuffString(const QString &text, int start, int length, const QString &subText);
QString reverseString(const QString &text);
QString repeatChar(QChar ch, int count);
QStringList splitText(const QString &text, const QString &separator);
QStringList splitByChar(const QString &text, QChar ch);
QString extractDelimitedField(const QString &text, char separator, int n);
QString extractDelimitedFieldStr(const QString &text, const QString &separator, int n);
QString lineBreak();
QString copyString(const QString &text);

// Case and comparison
QString upperCase(const QString &text);
QString lowerCase(const QString &text);
char upperChar(char ch);
char lowerChar(char ch);
ushort upperWideChar(ushort ch);
ushort lowerWideChar(ushort ch);
bool sameString(const QString &a, const QString &b);
bool sameText(const QString &a, const QString &b);
int localeCompare(const QString &a, const QString &b);
int localeCompareNoCase(const QString &a, const QString &b);
int compareStrRef(const QStringRef &a, const QStringRef &b);
int compareStrRef(const QStringRef &a, const QString &b);
int compareStrRefNoCase(const QStringRef &a, const QStringRef &b);
int compareStrRefNoCase(const QStringRef &a, const QString &b);
int compareBytes(const QByteArray &a, const QByteArray &b);
int compareBytesNoCase(const QByteArray &a, const QByteArray &b);
bool bytesEqual(const QByteArray &a, const QByteArray &b);
bool bytesDiffer(const QByteArray &a, const QByteArray &b);
bool wideCharAtLeast(ushort a, ushort b);
// For secrets: takes as long for a near miss as for a far one (the time tells nothing).
bool bytesEqualInConstantTime(const QByteArray &a, const QByteArray &b);

// Quoting: the quote character is doubled inside and put at both ends.
QString quotedStr(const QString &text, char quote);
QByteArray quotedBytes(const QByteArray &bytes, char quote);
QString dequotedStr(const QString &text, char quote);
QByteArray dequotedBytes(const QByteArray &bytes, char quote);
QString dequoteInPlace(QString &text, char quote);
