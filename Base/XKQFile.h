// Path texts, files and folders. Both '/' and '\' count as path delimiters when a path is
// read, so paths stored on Windows still split; new delimiters are the platform's own.
#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class QFile;

QChar pathDelimiter();    // the platform's delimiter
QChar altPathDelimiter(); // the other one, also accepted
QChar driveDelimiter();   // ':'

bool isPathDelimiter(const QString &text, int index);
QString includeTrailingPathDelimiter(const QString &path);
QString excludeTrailingPathDelimiter(const QString &path);
int lastDelimiterPos(const QString &path);
QString extractFilePath(const QString &path); // up to and including the last delimiter
QString extractFileDir(const QString &path);  // before it; a drive root "C:\" stays whole
QString extractFileName(const QString &path);
QString extractFileExt(const QString &path); // from the last '.' of the whole text
QString extractFileNameNoExt(const QString &path);
// newExt without the dot; a path whose file has no suffix comes back unchanged.
QString changeFileExt(const QString &path, const QString &newExt);
// The path a save picker's answer stands for, its file ending in ".suffix" (suffix without the
// dot): kept when it ends so (ignoring case), a typed start of the suffix completed ("x.xls"
// for "xlsx" is "x.xlsx"), the suffix appended to any other name ("plan.v2" is "plan.v2.pdf").
QString withFileSuffix(const QString &path, const QString &suffix);
QString absoluteNativePath(const QString &path);
// Characters that no file name may hold replaced by '_'.
QString validFileName(const QString &text);
QString companyDataFolder(const QString &base, const QString &folder1, const QString &folder2);
// A folder text with '/' delimiters and a trailing '/'; an empty text stays empty.
QString folderPathText(const QString &folder);

bool fileExists(const QString &path);
bool directoryExists(const QString &path);
qint64 fileSize(const QString &path);
bool deleteFile(const QString &path);
bool copyFile(const QString &source, const QString &target, bool failIfExists);
bool createDir(const QString &path);
bool makePath(const QString &path);
// Deletes the folder and everything in it. Symbolic links are removed, never followed: a path
// that is a link to a folder, with or without a trailing delimiter, removes the link alone. A
// path that names no folder (a file, a link to a file, a broken link) is left alone. True when
// no folder is there any more (or none was); what could not be removed is added to 'failures'
// when given.
bool deleteDirectory(const QString &path, QStringList *failures = nullptr);
// Clears or restores only the write permissions; the others stay as they are.
bool setFileReadOnly(const QString &path, bool readOnly);
// Creates and keeps an empty file "<folder>/<prefix>XXXXXX.tmp"; empty when it cannot.
QString createTempFile(const QString &prefix, const QString &folder);
std::unique_ptr<QFile> newFile(const QString &path);

// Names of the subfolders, by name ignoring case; 'names' is cleared first.
void listSubfolders(const QString &path, QStringList &names);
// Appends the matching file names (and subfolder names when withFolders). A filter list of one
// empty text matches every file; hidden entries are left out.
void listFiles(const QString &path, const QStringList &nameFilters, QStringList &names,
               bool withFolders);
// An empty pattern stands for "*.*", which matches only names holding a dot, as QDir's wildcards
// do; "*" matches every file.
void listFilesByPattern(const QString &path, QStringList &names, const QString &pattern);
// Appends full paths of matching files here and in all subfolders, with the filters as in
// listFiles; linked folders are not entered, so a link loop cannot recurse forever.
void findFilesRecursive(const QString &path, const QStringList &nameFilters, QStringList &paths);
// The pattern as in listFilesByPattern.
void findFiles(const QString &path, const QString &pattern, QStringList &paths);
