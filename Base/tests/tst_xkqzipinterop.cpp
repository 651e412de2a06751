// Archives written by the container pass Info-ZIP's and Python's checks, and archives written
// by them read back byte for byte. Cases skip when a tool is missing.
#include "PrintQt.h"
#include "ZipTestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Two characters outside ASCII, so an entry name holding them comes back right only if its
// encoding is handled.
const QString chinese = QString::fromUtf8("说明");

// An exit code of -1 marks a program that crashed, so it cannot be taken for success.
struct ToolRun
{
    int exitCode = -1;
    QByteArray output;
};

// Runs a program to its end in the given folder, without a time limit. Standard output and error
// are merged, so a failed check can show the tool's own complaint.
ToolRun run(const QString &program, const QStringList &arguments, const QString &folder)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    process.waitForFinished(-1);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAll()};
}

class ZipInterop : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_zip = QStandardPaths::findExecutable("zip");
        m_unzip = QStandardPaths::findExecutable("unzip");
        m_python = QStandardPaths::findExecutable("python3");
        // big.txt holds the multiples of 7919 from 0 to 23749081, one to a line: varied enough to
        // be a real test, yet easily compressed. The same bytes stay in m_big for comparison, and
        // the file is closed when SetUp returns, before a tool reads it.
        QFile file(m_dir.filePath("big.txt"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        for (int i = 0; i < 3000; ++i)
            m_big += QByteArray::number(i * 7919) + '\n';
        file.write(m_big);
    }

    void requireTools(const QStringList &tools)
    {
        for (const QString &tool : tools) {
            if ((tool == "zip" && m_zip.isEmpty()) || (tool == "unzip" && m_unzip.isEmpty()) ||
                (tool == "python3" && m_python.isEmpty()))
                GTEST_SKIP() << tool.toStdString() << " is not installed";
        }
    }

    QString path(const QString &name) const { return m_dir.filePath(name); }

    // The script goes to Python as a single argument without a shell, so its quotes and line
    // breaks need no escaping.
    ToolRun python(const QString &script) { return run(m_python, {"-c", script}, m_dir.path()); }

    // Each call makes a new container, which is given the password before it loads the file.
    ZipPtr load(const QString &name, const QString &password = QString())
    {
        ZipPtr zip = newZip(password);
        zip->loadFromFile(path(name));
        return zip;
    }

    QTemporaryDir m_dir;
    QString m_zip;
    QString m_unzip;
    QString m_python;
    QByteArray m_big;
};

} // namespace

TEST_F(ZipInterop, OwnArchivesPassUnzipAndPython)
{
    requireTools({"unzip", "python3"});
    ZipPtr zip = newZip();
    addData(zip.get(), QStringLiteral("big.txt"), m_big);
    addData(zip.get(), chinese + QStringLiteral("/a.txt"), "GBK");
    addData(zip.get(), QStringLiteral("empty"), QByteArray());
    // Emptied after holding data: no stored bytes at all would be no deflate stream, and unzip
    // refuses the entry ("invalid compressed data to inflate").
    EntryPtr emptied(zip->addEntryFromBuffer(QStringLiteral("emptied"), "was here", 8));
    emptied->setData(QByteArray());
    zip->setComment(QStringLiteral("ProjectID=5"));
    zip->saveToFile(path("own.zip"));

    // The -t option makes unzip inflate every entry and check its CRC without writing files.
    const ToolRun test = run(m_unzip, {"-t", "own.zip"}, m_dir.path());
    EXPECT_EQ(test.exitCode, 0) << test.output.toStdString();
    // Names that lack the UTF-8 flag are decoded by Python as GBK here, the encoding the container
    // writes them in. testzip returns None when every entry's CRC is right.
    const ToolRun names = python("import zipfile\n"
                                 "z = zipfile.ZipFile('own.zip', metadata_encoding='gbk')\n"
                                 "assert z.testzip() is None\n"
                                 "assert z.read('big.txt') == open('big.txt','rb').read()\n"
                                 "print(z.comment.decode(), *z.namelist())");
    // The entries must be listed in the order they were added. A failed assert prints its
    // traceback into the same output, so it breaks this comparison too.
    EXPECT_EQ(QString::fromUtf8(names.output).trimmed(),
              QStringLiteral("ProjectID=5 big.txt ") + chinese +
                  QStringLiteral("/a.txt empty emptied"));
}

TEST_F(ZipInterop, OwnEncryptedArchivesPassUnzip)
{
    requireTools({"unzip"});
    ZipPtr zip = newZip(QStringLiteral("pw"));
    addData(zip.get(), QStringLiteral("big.txt"), m_big);
    zip->saveToFile(path("secret.zip"));
    EXPECT_EQ(run(m_unzip, {"-t", "-P", "pw", "secret.zip"}, m_dir.path()).exitCode, 0);
    // The wrong password has to fail; otherwise the check above would also pass for an archive
    // that was never encrypted.
    EXPECT_NE(run(m_unzip, {"-t", "-P", "wrong", "secret.zip"}, m_dir.path()).exitCode, 0);
}

TEST_F(ZipInterop, InfoZipArchivesReadBackByteForByte)
{
    requireTools({"zip"});
    struct Case
    {
        const char *label;
        QString command;
        QString password;
    };
    // In the streamed cases zip writes to a pipe and cannot go back to fill in the header, so the
    // CRC and sizes follow the data. With a password as well, the CRC is not yet known when the
    // encryption header is written, and its check byte comes from the file time instead. A reader
    // has to handle both.
    const QList<Case> cases = {
        {"stored", "zip -q -0 out.zip big.txt", {}},
        {"deflated", "zip -q out.zip big.txt", {}},
        {"password", "zip -q -P pw out.zip big.txt", "pw"},
        {"streamed", "zip -q - big.txt | cat > out.zip", {}},
        {"streamed with password", "zip -q -P pw - big.txt | cat > out.zip", "pw"},
    };
    for (const Case &c : cases) {
        // zip adds to an archive that already exists, so one left by the previous case would mix
        // into this one.
        QFile::remove(path("out.zip"));
        // The commands go through a shell because some of them use pipes and redirection.
        ASSERT_EQ(run("/bin/sh", {"-c", c.command}, m_dir.path()).exitCode, 0) << c.label;
        ZipPtr zip = load("out.zip", c.password);
        EXPECT_EQ(dataOf(zip.get(), "big.txt"), m_big) << c.label;
        // Saved again by the container, the archive still holds the same bytes.
        EXPECT_EQ(dataOf(loadFromBytes(saveToBytes(zip.get()), c.password).get(), "big.txt"), m_big)
            << c.label;
    }
}

TEST_F(ZipInterop, GbkNamesFromInfoZipSurvive)
{
    requireTools({"zip", "python3"});
    // A file whose name bytes are GBK, as an archive made on a Chinese system would hold it.
    ASSERT_EQ(python("import os\n"
                     "os.mkdir(b'gbk')\n"
                     "open('说明.txt'.encode('gbk'), 'wb').write(b'gbk name')\n"
                     "os.rename('说明.txt'.encode('gbk'), b'gbk/' + '说明.txt'.encode('gbk'))\n")
                  .exitCode,
              0);
    // The shell expands the star and hands zip the raw name bytes, which could not pass through a
    // QString argument unchanged. Changing into the folder first keeps "gbk/" out of the entry
    // name.
    ASSERT_EQ(run("/bin/sh", {"-c", "cd gbk && zip -q ../names.zip *"}, m_dir.path()).exitCode, 0);
    // The entry is asked for by its Unicode name, so loading has to have decoded the GBK bytes.
    ZipPtr zip = load("names.zip");
    EXPECT_EQ(dataOf(zip.get(), chinese + QStringLiteral(".txt")), QByteArray("gbk name"));
    // Qt cannot name files whose names are not UTF-8, so the temporary folder is emptied here.
    python("import shutil\nshutil.rmtree(b'gbk')");
}

TEST_F(ZipInterop, PythonArchivesReadBackByteForByte)
{
    requireTools({"python3"});
    // Python writes two archives. py.zip goes to an ordinary file and mixes stored and deflated
    // entries. The Pipe class offers only writing, without seeking, so in pystream.zip the sizes
    // and CRC come after the data, as with a real pipe.
    const ToolRun made =
        python("import zipfile\n"
               "data = open('big.txt','rb').read()\n"
               "with zipfile.ZipFile('py.zip', 'w') as z:\n"
               "    z.writestr('stored.txt', data, zipfile.ZIP_STORED)\n"
               "    z.writestr('deflated.txt', data, zipfile.ZIP_DEFLATED)\n"
               "    z.writestr('说明.txt', b'utf8 flagged', zipfile.ZIP_DEFLATED)\n"
               "    z.comment = b'ProjectID=9'\n"
               "import io\n"
               "class Pipe(io.RawIOBase):\n"
               "    def __init__(self): self.out = open('pystream.zip', 'wb')\n"
               "    def writable(self): return True\n"
               "    def write(self, b): return self.out.write(b)\n"
               "with zipfile.ZipFile(Pipe(), 'w', zipfile.ZIP_DEFLATED) as z:\n"
               "    with z.open('streamed.txt', 'w') as f: f.write(data)\n");
    ASSERT_EQ(made.exitCode, 0) << made.output.toStdString();
    ZipPtr zip = load("py.zip");
    EXPECT_EQ(zip->comment(), QStringLiteral("ProjectID=9"));
    EXPECT_EQ(dataOf(zip.get(), "stored.txt"), m_big);
    EXPECT_EQ(dataOf(zip.get(), "deflated.txt"), m_big);
    // Python marks a name outside ASCII as UTF-8, so here the flag has to decide over the GBK
    // reading that unflagged names get.
    EXPECT_EQ(dataOf(zip.get(), chinese + QStringLiteral(".txt")), QByteArray("utf8 flagged"));
    // The temporary container lives to the end of the full expression, so the pointer from get()
    // stays valid while dataOf reads.
    EXPECT_EQ(dataOf(load("pystream.zip").get(), "streamed.txt"), m_big);
}
