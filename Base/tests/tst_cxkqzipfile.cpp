/*
 * Checks the ZIP container mostly on images in memory: a test saves a container, often patches
 * header bytes at fixed offsets, loads the image again and compares data or the message raised.
 * Offsets count from a record's signature, so a local header has its flags at 6, method at 8, CRC
 * at 14, sizes at 18 and 22, name length at 26 and name at 30. Objects that carry a reference go
 * straight into ZipPtr or EntryPtr, which release them. Tests that need real files work in a
 * temporary folder.
 */
#include "CXKQZipFile.h"
#include "CXKQZipFileEntry.h"
#include "PrintQt.h"
#include "XKQZipCodec.h"
#include "ZipTestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

// GBK can hold all these characters, so this name takes the GBK path, and the slash gives it a
// folder part.
const QString chineseName = QString::fromUtf8("图纸/说明.txt");

// The fixed seed gives the same bytes on every run, so a test can call this again to get the
// expected data. Bytes spread over all 256 values hardly deflate.
QByteArray randomBytes(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator generator(42);
    for (char &c : bytes)
        c = char(generator.bounded(256));
    return bytes;
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // A failed ASSERT leaves only this helper. The calling test goes on with the failure recorded.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    // The marker keeps a file that cannot be opened apart from an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

// Every file and folder under `folder`, by relative path, with the bytes of each file.
QMap<QString, QByteArray> treeOf(const QString &folder)
{
    QMap<QString, QByteArray> tree;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // Folders get an entry of their own, so two trees that differ only by an empty folder do
        // not compare equal.
        tree.insert(QDir(folder).relativeFilePath(path),
                    it.fileInfo().isDir() ? QByteArray("(folder)") : readFile(path));
    }
    return tree;
}

// The offset field of the first central directory header of an image.
quint32 firstCentralOffset(const QByteArray &image)
{
    // The field lies behind the signature (4), the maker version (2), the repeated local fields
    // (26), three 16-bit fields (6) and the external attributes (4), which makes 42. The image
    // must have at least one entry.
    return u32At(image, image.indexOf(QByteArray("PK\x01\x02", 4)) + 42);
}

} // namespace

TEST(ZipContainer, SaveAndLoadKeepNamesAttributesCommentAndData)
{
    // Each entry takes a different path: no data, data that deflates well, data that hardly
    // deflates, a GBK name and a name that needs UTF-8.
    const QList<QPair<QString, QByteArray>> contents = {
        {QStringLiteral("empty.bin"), QByteArray()},
        {QStringLiteral("zeros.bin"), QByteArray(1000, '\0')},
        {QStringLiteral("random.bin"), randomBytes(200000)},
        {chineseName, QByteArray("GBK named")},
        {QString::fromUtf8("emoji-\U0001F600.txt"), QByteArray("utf8 named")},
    };
    ZipPtr zip = newZip();
    for (const auto &content : contents)
        addData(zip.get(), content.first, content.second);
    // The temporary holder drops its reference at the end of the statement. The change stays,
    // because the container still has the entry.
    EntryPtr(zip->entryAt(1))->setExternalAttributes(0x20);
    zip->setComment(QStringLiteral("ProjectID=42"));

    ZipPtr loaded = loadFromBytes(saveToBytes(zip.get()));
    ASSERT_EQ(loaded->entryCount(), contents.size());
    EXPECT_EQ(loaded->comment(), QStringLiteral("ProjectID=42"));
    for (int i = 0; i < contents.size(); ++i) {
        EntryPtr before(zip->entryAt(i));
        EntryPtr after(loaded->entryAt(i));
        // Entries must come back in the order they were added, since both containers are compared
        // index by index.
        EXPECT_EQ(after->name(), contents[i].first);
        EXPECT_EQ(after->data(), contents[i].second);
        EXPECT_EQ(after->crc32(), before->crc32());
        EXPECT_EQ(after->externalAttributes(), before->externalAttributes());
    }
    EntryPtr zeros(loaded->entryAt(1));
    EXPECT_EQ(zeros->uncompressedSize(), 1000);
    EXPECT_LT(zeros->compressedSize(), 100);
    // Deflate needs two bytes even to say that there is no data, so the compressed size is not 0
    // here.
    EXPECT_EQ(EntryPtr(loaded->entryAt(0))->compressedSize(), 2) << "the empty deflate stream";
}

TEST(ZipContainer, NamesAreGbkUnlessGbkCannotHoldThem)
{
    ZipPtr zip = newZip();
    addData(zip.get(), chineseName, "x");
    addData(zip.get(), QString::fromUtf8("\U0001F600"), "y");
    const QByteArray image = saveToBytes(zip.get());
    // Two bytes for each of the four Chinese characters, one for the slash and four for ".txt"
    // make 13 bytes.
    const QByteArray gbkName = QByteArray::fromHex("cdbcd6bd2fcbb5c3f72e747874");
    // The name starts at 30, after the 4-byte signature and the 26 bytes of fixed fields.
    EXPECT_EQ(image.mid(30, gbkName.size()), gbkName);
    // The flags are little-endian at offset 6, so bit 11 (0x0800) shows up as 0x08 in byte 7.
    EXPECT_EQ(uchar(image[7]) & 0x08, 0) << "GBK names carry no UTF-8 flag";
    // Searching from 4 steps over the first header's own signature.
    const int second = image.indexOf(QByteArray("PK\x03\x04", 4), 4);
    EXPECT_EQ(uchar(image[second + 7]) & 0x08, 0x08) << "flag bit 11 marks the UTF-8 name";
}

TEST(ZipContainer, FileCommentsFollowTheNameEncoding)
{
    ZipPtr zip = newZip();
    addData(zip.get(), QStringLiteral("gbk.txt"), "a");
    addData(zip.get(), QString::fromUtf8("\U0001F600.txt"), "b");
    // The cast holds because createZipFile builds a CXKQZipFile. It is needed to reach findEntry,
    // which hands out the entry class with its comment.
    auto *file = static_cast<CXKQZipFile *>(zip.get());
    const QString comment = QString::fromUtf8("说明");
    // Both entries get the same comment, so the two byte sequences found below can differ only
    // through the encoding of each entry.
    file->findEntry(QStringLiteral("gbk.txt"))->setComment(comment);
    file->findEntry(QString::fromUtf8("\U0001F600.txt"))->setComment(comment);
    const QByteArray image = saveToBytes(zip.get());
    EXPECT_GE(image.indexOf(QByteArray::fromHex("cbb5c3f7")), 0) << "GBK comment";
    EXPECT_GE(image.indexOf(comment.toUtf8()), 0) << "UTF-8 comment beside the UTF-8 name";
    ZipPtr loaded = loadFromBytes(image);
    auto *back = static_cast<CXKQZipFile *>(loaded.get());
    // Reading has to pick the decoder per entry again: decoding both comments in one encoding
    // would garble one of them.
    EXPECT_EQ(back->findEntry(QStringLiteral("gbk.txt"))->comment(), comment);
    EXPECT_EQ(back->findEntry(QString::fromUtf8("\U0001F600.txt"))->comment(), comment);
}

TEST(ZipContainer, HeaderBytesLayoutAndOffsets)
{
    ZipPtr zip = newZip();
    addData(zip.get(), QStringLiteral("a.txt"), "abc");
    const QByteArray plain = saveToBytes(zip.get());
    EXPECT_EQ(plain.left(4), QByteArray("PK\x03\x04", 4));
    // Without a header block the first local header is at the very start of the image.
    EXPECT_EQ(firstCentralOffset(plain), 0u);

    zip->setHeaderBytes("hb");
    const QByteArray withHeader = saveToBytes(zip.get());
    // The block is the magic (4), a little-endian length of 2 (4) and the bytes themselves (2).
    // The explicit size 10 is needed because the literal contains zero bytes.
    EXPECT_EQ(withHeader.left(10), QByteArray("XKQ \x02\x00\x00\x00hb", 10));
    EXPECT_EQ(withHeader.mid(10, 4), QByteArray("PK\x03\x04", 4));
    // Offsets count from the start of the image, so the 10 bytes of the block are included.
    EXPECT_EQ(firstCentralOffset(withHeader), 10u);
    ZipPtr loaded = loadFromBytes(withHeader);
    EXPECT_EQ(loaded->headerBytes(), QByteArray("hb"));
    EXPECT_EQ(dataOf(loaded.get(), QStringLiteral("a.txt")), QByteArray("abc"));
}

TEST(ZipContainer, PreambleBecomesHeaderBlockWhenSavedAgain)
{
    ZipPtr zip = newZip();
    addData(zip.get(), QStringLiteral("a.txt"), "abc");
    // At 100 bytes this is longer than the window isZipFile looks through, so it shows that
    // loading is not bound by that window.
    const QByteArray preamble(100, 'p');
    ZipPtr loaded = loadFromBytes(preamble + saveToBytes(zip.get()));
    EXPECT_EQ(loaded->headerBytes(), preamble);
    const QByteArray again = saveToBytes(loaded.get());
    // 0x64 is 100, the length of the old preamble. The local header then follows at 4 + 4 + 100 =
    // 108.
    EXPECT_EQ(again.left(8), QByteArray("XKQ \x64\x00\x00\x00", 8));
    EXPECT_EQ(again.mid(8, 100), preamble);
    EXPECT_EQ(again.mid(108, 4), QByteArray("PK\x03\x04", 4));
}

TEST(ZipContainer, EmptyContainerIsTheEndRecordAndReadsBack)
{
    ZipPtr zip = newZip();
    zip->setComment(QStringLiteral("ProjectID=7"));
    const QByteArray image = saveToBytes(zip.get());
    // The end record takes 22 bytes with its signature and "ProjectID=7" takes 11. No entries
    // means no local or central headers.
    EXPECT_EQ(image.size(), 22 + 11);
    EXPECT_EQ(image.left(4), QByteArray("PK\x05\x06", 4));
    ZipPtr loaded = loadFromBytes(image);
    EXPECT_EQ(loaded->entryCount(), 0);
    EXPECT_EQ(loaded->comment(), QStringLiteral("ProjectID=7"));

    // The header block has to be found even when an end record follows it instead of a local
    // header.
    zip->setHeaderBytes("h");
    ZipPtr withHeader = loadFromBytes(saveToBytes(zip.get()));
    EXPECT_EQ(withHeader->headerBytes(), QByteArray("h"));
    EXPECT_EQ(withHeader->comment(), QStringLiteral("ProjectID=7"));
}

TEST(ZipContainer, LookupByNameIsExactAndTheLastDuplicateWins)
{
    ZipPtr zip = newZip();
    addData(zip.get(), QStringLiteral("dir\\a.txt"), "first");
    addData(zip.get(), QStringLiteral("dir/a.txt"), "second");
    // The backslash was turned into a slash when the entry was added, so both entries now have the
    // same name.
    EXPECT_EQ(EntryPtr(zip->entryAt(0))->name(), QStringLiteral("dir/a.txt"));
    EXPECT_EQ(zip->indexOfEntry(QStringLiteral("dir/a.txt")), 1);
    // Case counts in a lookup, even where the file system would ignore it.
    EXPECT_EQ(zip->indexOfEntry(QStringLiteral("DIR/A.TXT")), -1);
    EXPECT_EQ(dataOf(zip.get(), QStringLiteral("dir/a.txt")), QByteArray("second"));
    // A missing name gives empty data here and raises nothing.
    EXPECT_EQ(dataOf(zip.get(), QStringLiteral("missing")), QByteArray());
}

TEST(ZipContainer, IndexErrorsAndBufferReads)
{
    ZipPtr zip = newZip();
    addData(zip.get(), QStringLiteral("ten"), "0123456789");
    addData(zip.get(), QStringLiteral("two"), "ab");
    EXPECT_EQ(raisedMessage([&] { zip->entryAt(2); }),
              QStringLiteral("Access index out of bounds"));
    // Removing at an index past the end is ignored, while entryAt raises for the same index.
    zip->removeAt(2);
    EXPECT_EQ(zip->entryCount(), 2);

    char buffer[4];
    zip->readEntry(QStringLiteral("ten"), buffer, 4);
    EXPECT_EQ(QByteArray(buffer, 4), QByteArray("0123"));
    zip->readEntry(QStringLiteral("two"), buffer, 4);
    // The buffer still held "0123" from the read before, so the two zeros show that a short entry
    // pads the rest of the buffer.
    EXPECT_EQ(QByteArray(buffer, 4), QByteArray("ab\0\0", 4));
}

TEST(ZipContainer, WrongCrcLoadsButDataRaises)
{
    ZipPtr zip = newZip();
    addData(zip.get(), QStringLiteral("a.txt"), "payload");
    QByteArray image = saveToBytes(zip.get());
    // Offset 14 holds the CRC in the local header. Flipping one bit is sure to make it wrong, and
    // the central header keeps the right value.
    putU32(image, 14, u32At(image, 14) ^ 1);
    ZipPtr loaded = loadFromBytes(image);
    EntryPtr entry(loaded->entryAt(0));
    EXPECT_EQ(raisedMessage([&] { entry->data(); }),
              QStringLiteral("File a.txt CRC32 check error"));
}

// An entry a caller still holds after the container let it go answers as a detached entry, so
// nothing reaches back to a container that is released.
TEST(ZipContainer, EntriesLetGoNoLongerReachTheirContainer)
{
    // The other container is gone once its image is built, so the reload below depends on the
    // bytes alone.
    const QByteArray otherImage = [] {
        ZipPtr other = newZip();
        addData(other.get(), QStringLiteral("b.txt"), "other");
        return saveToBytes(other.get());
    }();
    const struct
    {
        // Goes into the failure trace, so a failed check tells which way of letting go was used.
        const char *how;
        std::function<void(IXKQZipFile *)> letGo;
    } cases[] = {
        {"clear", [](IXKQZipFile *zip) { zip->clear(); }},
        {"removeAt", [](IXKQZipFile *zip) { zip->removeAt(0); }},
        {"reload",
         [&](IXKQZipFile *zip) {
             onImage(otherImage, [zip](QIODevice *device) { zip->loadFromDevice(device); });
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.how);
        ZipPtr zip = newZip();
        addData(zip.get(), QStringLiteral("a.txt"), "payload");
        // This reference keeps the entry alive after the container drops its own.
        EntryPtr held(zip->entryAt(0));
        c.letGo(zip.get());
        // Wrapping the result in a ZipPtr releases any container that comes back, so a failing
        // check leaks no reference.
        EXPECT_EQ(ZipPtr(held->zipFile()), nullptr);
        // Drops the test's reference to the container, so the checks that follow must get by with
        // the entry alone.
        zip.reset();
        EXPECT_EQ(ZipPtr(held->zipFile()), nullptr);
        EXPECT_EQ(held->data(), QByteArray("payload"));
    }
}

TEST(ZipContainer, PasswordLengthIsLimitedToEighty)
{
    // The limit is checked while the container is created, before there is any entry to encrypt.
    EXPECT_EQ(raisedMessage([] { newZip(QString(81, 'p')); }),
              QStringLiteral("Compression password longer than 80 characters"));
    // 80 is the longest password accepted, so the two checks pin both sides of the limit.
    EXPECT_EQ(newZip(QString(80, 'p'))->password(), QString(80, 'p'));
}

TEST(ZipContainer, EncryptedEntriesNeedTheirPassword)
{
    ZipPtr zip = newZip(QStringLiteral("secret"));
    addData(zip.get(), QStringLiteral("a.txt"), QByteArray(5000, 'a'));
    const QByteArray image = saveToBytes(zip.get());
    // Bit 0 of the flags marks encrypted data, and it is in the low byte at offset 6.
    EXPECT_EQ(uchar(image[6]) & 1, 1);
    EXPECT_EQ(dataOf(loadFromBytes(image, QStringLiteral("secret")).get(), "a.txt"),
              QByteArray(5000, 'a'));
    // Loading without a password works, and the error comes when the data is read.
    EXPECT_EQ(raisedMessage([&] { dataOf(loadFromBytes(image).get(), "a.txt"); }),
              QStringLiteral("Incorrect extraction password"));

    // A wrong password passes the one-byte check now and then; the CRC still catches it.
    for (const QString &wrong :
         {QStringLiteral("Secret"), QStringLiteral("x"), QStringLiteral("secret2")})
        EXPECT_NE(raisedMessage([&] { dataOf(loadFromBytes(image, wrong).get(), "a.txt"); }),
                  QStringLiteral("(nothing raised)"));
}

// A streamed entry gives its sizes only in the descriptor after its data: reading 0 bytes by
// the local sizes would lose the data and misread the rest of the archive.
TEST(ZipContainer, AStreamedEntryIsReadUpToItsDataDescriptor)
{
    const QByteArray data = QByteArray(300, 's') + "streamed";
    ZipPtr zip = newZip();
    addData(zip.get(), QStringLiteral("s.bin"), data);
    addData(zip.get(), QStringLiteral("next.txt"), "next");
    QByteArray image = saveToBytes(zip.get());
    const quint32 crc = u32At(image, 14);
    const quint32 compressed = u32At(image, 18);
    // The data ends after the 30-byte header, the name and the compressed bytes. Reading just the
    // low byte of the name length is enough for a 5-byte name, and the image has no extra field to
    // count.
    const int dataEnd = 30 + uchar(image[26]) + int(compressed);
    image[6] = char(image[6] | 8);
    // Clears the CRC and both sizes in the local header, as a writer does that learns them only
    // after the data.
    for (const int field : {14, 18, 22})
        putU32(image, field, 0);
    QByteArray descriptor("PK\x07\x08", 4);
    // CRC, compressed size and uncompressed size take four bytes each, so with its signature the
    // descriptor is 16 bytes long.
    descriptor.append(12, '\0');
    putU32(descriptor, 4, crc);
    putU32(descriptor, 8, compressed);
    putU32(descriptor, 12, quint32(data.size()));
    image.insert(dataEnd, descriptor);
    // Every offset behind the descriptor moves by its 16 bytes.
    const int end = image.lastIndexOf(QByteArray("PK\x05\x06", 4));
    // The end record stores the directory's offset at 16, after its signature (4), four 16-bit
    // fields (8) and the directory size (4).
    putU32(image, end + 16, u32At(image, end + 16) + 16);
    // The last central header belongs to next.txt, whose local header moved. The first entry still
    // starts at 0, so its offset stays.
    const int secondCentral = image.lastIndexOf(QByteArray("PK\x01\x02", 4));
    putU32(image, secondCentral + 42, u32At(image, secondCentral + 42) + 16);
    ZipPtr loaded = loadFromBytes(image);
    EXPECT_EQ(dataOf(loaded.get(), QStringLiteral("s.bin")), data);
    // This entry is found only if reading the first one stopped right after the descriptor.
    EXPECT_EQ(dataOf(loaded.get(), QStringLiteral("next.txt")), QByteArray("next"));
}

// Flag bit 0 follows the data actually stored: an entry added before the password was set is
// plain, and flagging it would make every reader decrypt plain bytes into garbage.
TEST(ZipContainer, EntriesAddedBeforeThePasswordStayPlainAndUnflagged)
{
    ZipPtr zip = newZip();
    addData(zip.get(), QStringLiteral("plain.txt"), "before");
    // Setting a password does not touch data that is already stored. It applies to what is added
    // from now on.
    zip->setPassword(QStringLiteral("pw"));
    addData(zip.get(), QStringLiteral("hidden.txt"), "after");
    const QByteArray image = saveToBytes(zip.get());
    const int second = image.indexOf(QByteArray("PK\x03\x04", 4), 4);
    EXPECT_EQ(uchar(image[6]) & 1, 0);
    EXPECT_EQ(uchar(image[second + 6]) & 1, 1);
    // The container now has a password while one entry is plain, so reading has to decide by each
    // entry's flag and not by the password.
    ZipPtr loaded = loadFromBytes(image, QStringLiteral("pw"));
    EXPECT_EQ(dataOf(loaded.get(), QStringLiteral("plain.txt")), QByteArray("before"));
    EXPECT_EQ(dataOf(loaded.get(), QStringLiteral("hidden.txt")), QByteArray("after"));
}

// A data descriptor follows deflated data only; an entry flagged with bit 3 keeps the flag.
// The stored entry is the deflated one relabelled: its compressed bytes become its data.
TEST(ZipContainer, OnlyDeflatedEntriesWithBitThreeGetADataDescriptor)
{
    ZipPtr zip = newZip();
    addData(zip.get(), QStringLiteral("a.bin"), QByteArray(400, 'd') + "end");
    const QByteArray deflated = saveToBytes(zip.get());
    for (const int method : {0, 8}) {
        SCOPED_TRACE(method);
        QByteArray image = deflated;
        const int central = image.indexOf(QByteArray("PK\x01\x02", 4));
        QByteArray data = QByteArray(400, 'd') + "end";
        if (method == 0) {
            // Takes the deflated bytes as they lie behind the header and name. The compressed size
            // already matches them, so only the method, CRC and uncompressed size are changed
            // below.
            data = image.mid(30 + uchar(image[26]), int(u32At(image, 18)));
            // The central header has the maker version in front of the repeated fields. Starting 2
            // bytes later makes the local offsets 8, 14 and 22 fit both headers.
            for (const int header : {0, central + 2}) {
                image[header + 8] = 0;
                putU32(image, header + 14, crc32Of(data));
                putU32(image, header + 22, quint32(data.size()));
            }
        }
        image[6] = char(image[6] | 8);
        // Flags are at 8 in the central header, two bytes further on than in the local one.
        image[central + 8] = char(image[central + 8] | 8);
        const QByteArray saved = saveToBytes(loadFromBytes(image).get());
        EXPECT_EQ(uchar(saved[8]), method);
        EXPECT_EQ(uchar(saved[6]) & 8, 8);
        // The flag survives in both cases, so counting descriptor signatures is what tells the two
        // methods apart.
        EXPECT_EQ(saved.count(QByteArray("PK\x07\x08", 4)), method == 8 ? 1 : 0);
        EXPECT_EQ(dataOf(loadFromBytes(saved).get(), QStringLiteral("a.bin")), data);
    }
}

TEST(ZipContainer, EncryptionHeadersDifferFromSaveToSave)
{
    ZipPtr first = newZip(QStringLiteral("pw"));
    ZipPtr second = newZip(QStringLiteral("pw"));
    addData(first.get(), QStringLiteral("a"), "same");
    addData(second.get(), QStringLiteral("a"), "same");
    const QByteArray a = saveToBytes(first.get());
    const QByteArray b = saveToBytes(second.get());
    // The name is one byte long, so the encryption header is at 30 + 1 = 31 and takes 12 bytes.
    // Name, data and password are equal, which leaves the random bytes to make the difference.
    EXPECT_NE(a.mid(31, 12), b.mid(31, 12));
}

TEST(ZipContainer, PasswordProviderSuppliesThePassword)
{
    struct Provider : IXKQZipPasswordProvider
    {
        HRESULT QueryInterface(const IID &, void **) override { return E_NOINTERFACE; }
        // The provider lives on the stack, so counting references would serve no purpose. It is
        // declared before the containers and therefore outlives them.
        ULONG AddRef() override { return 1; }
        ULONG Release() override { return 1; }
        void providePassword(IXKQZipFileEntry *, QString &password) override
        {
            password = QStringLiteral("given");
        }
    } provider;
    ZipPtr zip = newZip(QStringLiteral("given"));
    addData(zip.get(), QStringLiteral("a"), "hidden");
    // Loaded without a password on purpose, so the data can be decrypted only if the provider is
    // asked.
    ZipPtr loaded = loadFromBytes(saveToBytes(zip.get()));
    loaded->setPasswordProvider(&provider);
    EXPECT_EQ(dataOf(loaded.get(), QStringLiteral("a")), QByteArray("hidden"));
}

TEST(ZipContainer, SavingALoadedArchiveWritesItsOwnMakerDiskAndInternalAttributes)
{
    ZipPtr zip = newZip();
    addData(zip.get(), QStringLiteral("a.txt"), "1");
    addData(zip.get(), QStringLiteral("b.txt"), "2");
    QByteArray image = saveToBytes(zip.get());
    // Another tool's values: made by Unix 3.0, disk 1, a text file, Unix mode bits.
    const QByteArray central("PK\x01\x02", 4);
    for (int at = image.indexOf(central); at >= 0; at = image.indexOf(central, at + 4)) {
        // Little-endian bytes 1e 03 read back as 0x031e, the value checked after loading.
        image.replace(at + 4, 2, QByteArray("\x1e\x03", 2));
        // Two fields are replaced at once: disk start at 34 and internal attributes at 36, each
        // set to 1.
        image.replace(at + 34, 4, QByteArray("\x01\x00\x01\x00", 4));
        putU32(image, at + 38, 0x81a40000);
        image.replace(at + 6, 2, QByteArray("\x2d\x00", 2));
    }
    const QByteArray local("PK\x03\x04", 4);
    for (int at = image.indexOf(local); at >= 0; at = image.indexOf(local, at + 4))
        image.replace(at + 4, 2, QByteArray("\x2d\x00", 2)); // version 4.5 needed
    ZipPtr loaded = loadFromBytes(image);
    auto *file = static_cast<CXKQZipFile *>(loaded.get());
    EXPECT_EQ(file->findEntry(QStringLiteral("a.txt"))->versionMadeBy(), 0x031e);
    EXPECT_EQ(file->findEntry(QStringLiteral("a.txt"))->internalAttributes(), 1);

    const QByteArray again = saveToBytes(loaded.get());
    int headers = 0;
    for (int at = again.indexOf(central); at >= 0; at = again.indexOf(central, at + 4), ++headers) {
        // 0x14 is 20, the writer's own version, in place of the values patched in above.
        EXPECT_EQ(again.mid(at + 4, 2), QByteArray("\x14\x00", 2)) << "version made by 20";
        EXPECT_EQ(again.mid(at + 6, 2), QByteArray("\x14\x00", 2)) << "version needed 20";
        EXPECT_EQ(again.mid(at + 34, 4), QByteArray(4, '\0')) << "disk start and internal 0";
        EXPECT_EQ(u32At(again, at + 38), 0x81a40000u) << "external attributes are kept";
    }
    // Without this count the loop would also pass on an image in which no central header was
    // found.
    EXPECT_EQ(headers, 2);
    for (int at = again.indexOf(local); at >= 0; at = again.indexOf(local, at + 4))
        EXPECT_EQ(again.mid(at + 4, 2), QByteArray("\x14\x00", 2)) << "local: version needed 20";
    // Saving changed the loaded entries as well as the image: this one was made by 0x031e before
    // the save and answers 20 now.
    EXPECT_EQ(file->findEntry(QStringLiteral("b.txt"))->versionMadeBy(), 20);
    EXPECT_EQ(file->findEntry(QStringLiteral("b.txt"))->internalAttributes(), 0);
}

TEST(ZipContainer, CentralHeadersBeyondTheEntriesAreRefused)
{
    ZipPtr zip = newZip();
    addData(zip.get(), QStringLiteral("a"), "1");
    addData(zip.get(), QStringLiteral("b"), "2");
    QByteArray image = saveToBytes(zip.get());
    // Drop the second local entry: its central header then has no entry left.
    const int second = image.indexOf(QByteArray("PK\x03\x04", 4), 4);
    const int central = image.indexOf(QByteArray("PK\x01\x02", 4));
    // Cuts from the second local header up to the directory, so its name and data go too. Both
    // central headers stay.
    image.remove(second, central - second);
    // The error comes from loading itself, before any entry is asked for.
    EXPECT_EQ(raisedMessage([&] { loadFromBytes(image); }),
              QStringLiteral("Access index out of bounds"));
}

TEST(ZipContainer, UnsupportedMethodsRaise)
{
    ZipPtr zip = newZip();
    addData(zip.get(), QStringLiteral("a"), "abc");
    QByteArray image = saveToBytes(zip.get());
    // Sets the low byte of the method in the local header, whose high byte is 0 already. The
    // container still loads, because the method matters only once the data is read.
    image[8] = 12;
    ZipPtr loaded = loadFromBytes(image);
    EXPECT_EQ(raisedMessage([&] { dataOf(loaded.get(), QStringLiteral("a")); }),
              QStringLiteral("Unknown compression method 12"));
}

TEST(ZipContainer, ZlibDataBehindTheHeaderTheLevelBitsSelect)
{
    const QByteArray data = QByteArray(500, 'x') + "tail";
    const QByteArray raw = rawDeflate(data);
    // These are the four combinations of flag bits 1 and 2, with the other bits clear.
    for (const char levelBits : {0, 2, 4, 6}) {
        ZipPtr zip = newZip();
        addData(zip.get(), QStringLiteral("a"), data);
        QByteArray image = saveToBytes(zip.get());
        image[6] = levelBits; // the first local header's general purpose flags
        ZipPtr loaded = loadFromBytes(image);
        CXKQZipFileEntry *entry =
            static_cast<CXKQZipFile *>(loaded.get())->findEntry(QStringLiteral("a"));
        // The old content shows that the call replaces what is in the array and does not append to
        // it.
        QByteArray out("stale");
        EXPECT_TRUE(entry->decompressZLibData(raw, data.size(), &out)) << int(levelBits);
        EXPECT_EQ(out, data);
        // Asking for less than the stream holds succeeds and cuts the output to the size asked
        // for.
        EXPECT_TRUE(entry->decompressZLibData(raw, 3, &out)) << "the first bytes";
        EXPECT_EQ(out, "xxx");
        // The stream gives 504 bytes. Asking for 505 fails, and the output must come back empty,
        // not partly filled.
        EXPECT_FALSE(entry->decompressZLibData(raw, data.size() + 1, &out)) << "too few bytes";
        EXPECT_TRUE(out.isEmpty());
    }
}

TEST(ZipContainer, DatesOutsideTheDosRangeAreZero)
{
    ZipPtr zip = newZip();
    EntryPtr entry(zip->addEntry(QStringLiteral("a")));
    entry->setDateTime(29000.5); // 1979-05-25 noon
    entry->setData("x");
    QByteArray image = saveToBytes(zip.get());
    // Offset 10 holds the 16-bit time and then the 16-bit date, so one 32-bit read covers both.
    EXPECT_EQ(u32At(image, 10), 0u);
    // The held entry still belongs to the container, so the new date appears in the next save.
    entry->setDateTime(45292.75); // 2024-01-01 18:00
    image = saveToBytes(zip.get());
    // The date is in the upper 16 bits: year 2024 - 1980 = 44 at bit 9 + 16, month 1 at 5 + 16,
    // day 1 at 16. The hour 18 is at bit 11 of the time, and minutes and seconds are 0.
    EXPECT_EQ(u32At(image, 10), (44u << 25) | (1u << 21) | (1u << 16) | (18u << 11));
    // The day fraction 0.75 is exactly 18:00, so the two-second steps of DOS time lose nothing
    // here.
    EXPECT_DOUBLE_EQ(EntryPtr(loadFromBytes(image)->entryAt(0))->dateTime(), 45292.75);
}

// Gives each test a temporary folder with one file in a subfolder of the source. The target is
// only a path, so extraction has to create it. The temporary folder and its contents go away with
// the fixture.
class ZipFolders : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure during set-up keeps the test body from running on a folder that does not
        // exist.
        ASSERT_TRUE(m_dir.isValid());
        writeFile(source() + "/sub/file.txt", "content");
    }
    QString source() const { return m_dir.filePath("source"); }
    QString target() const { return m_dir.filePath("target"); }

    QTemporaryDir m_dir;
};

TEST_F(ZipFolders, AddFolderRecursiveAndFlat)
{
    ZipPtr zip = newZip();
    // The subfolder counts as an entry of its own beside the file, hence 2.
    EXPECT_EQ(zip->addFolder(source(), QString(), true, QString(), 0), 2);
    ASSERT_EQ(zip->entryCount(), 2);
    // A folder entry ends with a slash and comes before the files in it.
    EXPECT_EQ(EntryPtr(zip->entryAt(0))->name(), QStringLiteral("sub/"));
    // 16 is the folder attribute, the same value as folderAttributes.
    EXPECT_EQ(EntryPtr(zip->entryAt(0))->externalAttributes(), 16);
    EXPECT_EQ(EntryPtr(zip->entryAt(1))->name(), QStringLiteral("sub/file.txt"));

    ZipPtr flat = newZip();
    EXPECT_EQ(flat->addFolder(source(), QString(), false, QString(), 0), 1);
    EXPECT_EQ(raisedMessage([&] { flat->addFolder(m_dir.filePath("none"), {}, true, {}, 0); }),
              QStringLiteral("The directory %1 does not exist").arg(m_dir.filePath("none")));
}

TEST_F(ZipFolders, ExtractAllRecreatesTheTree)
{
    ZipPtr zip = newZip();
    zip->addFolder(source(), QString(), true, QString(), 0);
    ZipPtr loaded = loadFromBytes(saveToBytes(zip.get()));
    loaded->extractAll(target(), QString());
    EXPECT_EQ(readFile(target() + "/sub/file.txt"), QByteArray("content"));

    // Extracting again replaces the file that is there; a file the archive lacks stays.
    writeFile(target() + "/sub/file.txt", "older and longer content");
    // Written after the first extraction, so it shows that extracting does not clear the folder
    // first.
    writeFile(target() + "/sub/other.txt", "kept");
    loaded->extractAll(target(), QString());
    // The old text was longer, so any of it left behind the new content would make this fail.
    EXPECT_EQ(readFile(target() + "/sub/file.txt"), QByteArray("content"));
    EXPECT_EQ(readFile(target() + "/sub/other.txt"), QByteArray("kept"));
}

// The entry names come from the directory alone, or from the whole device where its directory
// does not describe it; what is no container raises.
TEST_F(ZipFolders, ADevicesEntryNamesAreTheLoadedContainersNames)
{
    ZipPtr zip = newZip();
    zip->addFolder(source(), QString(), true, QString(), 0);
    addData(zip.get(), QStringLiteral("图纸/平面.txt"), "floor");
    zip->setComment(QStringLiteral("ProjectID=7"));
    const QByteArray image = saveToBytes(zip.get());
    QStringList expected;
    for (int i = 0; i < zip->entryCount(); ++i)
        expected << EntryPtr(zip->entryAt(i))->name();
    // Guards the comparison below: equal lists would prove little if the Chinese name had been
    // garbled in both.
    ASSERT_TRUE(expected.contains(QStringLiteral("图纸/平面.txt")));
    // The preamble shifts everything by 30 bytes while the stored offsets stay as they were, so
    // the second image needs the whole device read.
    for (const QByteArray &bytes : {image, QByteArray(30, 'p') + image}) {
        EXPECT_EQ(onImage(bytes, [](QIODevice *device) { return readZipEntryNames(device); }),
                  expected);
    }
    EXPECT_NE(raisedMessage([] {
                  onImage("not a container",
                          [](QIODevice *device) { return readZipEntryNames(device); });
              }),
              QStringLiteral("(nothing raised)"));
}

TEST_F(ZipFolders, ADeviceIsExtractedAsTheLoadedContainerIs)
{
    ZipPtr zip = newZip();
    zip->addFolder(source(), QString(), true, QString(), 0);
    addData(zip.get(), QStringLiteral("图纸/平面.txt"), "floor");
    addData(zip.get(), QStringLiteral("big.bin"), randomBytes(200000));
    // The end record's signature inside the comment must not be taken for the record.
    const QString comment = QStringLiteral("ProjectID=7 PK\x05\x06");
    // The comment ends the image, so a search from the back meets these four bytes before the real
    // end record.
    zip->setComment(comment);
    zip->setHeaderBytes("header");
    const QByteArray image = saveToBytes(zip.get());
    struct Case
    {
        const char *label;
        QByteArray bytes;
    };
    const QList<Case> cases = {
        {"as written", image},
        // The directory's offsets miss by the preamble: the device is read whole instead.
        {"after a preamble", QByteArray(30, 'p') + image},
    };
    for (const Case &c : cases) {
        // Every case gets two folders of its own, so files from one run cannot hide what is
        // missing in another.
        const QString loaded = target() + "/loaded-" + c.label;
        const QString streamed = target() + "/streamed-" + c.label;
        loadFromBytes(c.bytes)->extractAll(loaded, QString());
        extractImage(c.bytes, streamed);
        EXPECT_EQ(treeOf(streamed), treeOf(loaded)) << c.label;
        // Two trees can be equal and both wrong, so one file is also compared with its source
        // data.
        EXPECT_EQ(treeOf(streamed).value("big.bin"), randomBytes(200000)) << c.label;
        EXPECT_EQ(commentOfImage(c.bytes), comment) << c.label;
    }
}

TEST_F(ZipFolders, AddFolderSkipsSymbolicLinks)
{
    // The linked files lie beside the source folder, so they could enter the archive only by
    // following a link.
    writeFile(m_dir.filePath("outside/secret.txt"), "secret");
    ASSERT_TRUE(QFile::link(m_dir.filePath("outside"), source() + "/linkdir"));
    ASSERT_TRUE(QFile::link(m_dir.filePath("outside/secret.txt"), source() + "/link.txt"));
    ZipPtr zip = newZip();
    // The two entries are the real subfolder and its file. The count also rules out an entry for
    // linkdir itself.
    EXPECT_EQ(zip->addFolder(source(), QString(), true, QString(), 0), 2);
    EXPECT_EQ(zip->indexOfEntry(QStringLiteral("link.txt")), -1);
    EXPECT_EQ(zip->indexOfEntry(QStringLiteral("linkdir/secret.txt")), -1);
}

TEST_F(ZipFolders, SaveToFileReplacesTheFileAtomically)
{
    const QString path = m_dir.filePath("out.zip");
    // Much longer than the archive that replaces it, so leftover bytes of the old file would show
    // in the comparison.
    writeFile(path, QByteArray(100000, 'x'));
    ZipPtr zip = newZip();
    addData(zip.get(), QStringLiteral("a"), "b");
    zip->saveToFile(path);
    // A second save gives the same bytes because nothing is encrypted. With a password the random
    // headers would differ.
    EXPECT_EQ(readFile(path), saveToBytes(zip.get()));
    EXPECT_TRUE(isZipFile(path));
}

TEST(ZipRecognition, SignatureNearTheStart)
{
    QTemporaryDir dir;
    ZipPtr zip = newZip();
    addData(zip.get(), QStringLiteral("a"), "b");
    const QByteArray image = saveToBytes(zip.get());
    struct Case
    {
        const char *label;
        QByteArray bytes;
        bool expected;
    };
    // The cases lie on both sides of each rule. The preamble with a zero byte is 10 + 1 + 19 = 30
    // bytes, as long as the accepted one, so the zero alone decides. The block's length of 1
    // covers the "h", after which the signature must follow at once.
    const QList<Case> cases = {
        {"plain", image, true},
        {"30-byte preamble", QByteArray(30, 'p') + image, true},
        {"zero byte in preamble",
         QByteArray(10, 'p') + QByteArray(1, '\0') + QByteArray(19, 'p') + image, false},
        {"signature at 70", QByteArray(70, 'p') + image, false},
        {"XKQ block then signature", QByteArray("XKQ \x01\x00\x00\x00h", 9) + image, true},
        {"XKQ block then junk", QByteArray("XKQ \x01\x00\x00\x00hjunk", 13) + image, false},
        {"too short", QByteArray("PK"), false},
    };
    for (const Case &c : cases) {
        // The label serves as the file name too, so each case writes a separate file.
        const QString path = dir.filePath(QString::fromLatin1(c.label));
        writeFile(path, c.bytes);
        EXPECT_EQ(isZipFile(path), c.expected) << c.label;
    }
    // A file that cannot be opened answers false and raises nothing.
    EXPECT_FALSE(isZipFile(dir.filePath("missing")));
}

TEST(ZipConvenience, BytesAndDevicesRoundTrip)
{
    const QByteArray data = QByteArray("hello ").repeated(1000);
    const QByteArray image = compressBytes(data);
    EXPECT_LT(image.size(), data.size());
    EXPECT_EQ(decompressBytes(image), data);

    QBuffer device;
    device.open(QIODevice::ReadWrite);
    // Leaves the position at the end of the data, so the next call works only because it goes back
    // to the start.
    device.write(data);
    // The same device is source and target here, and the container replaces the data from position
    // 0.
    ASSERT_TRUE(compressDevice(&device, QStringLiteral("pw")));
    QBuffer restored;
    restored.open(QIODevice::ReadWrite);
    ASSERT_TRUE(decompressDeviceTo(&device, &restored, QStringLiteral("pw")));
    EXPECT_EQ(restored.data(), data);
    // The exception for the wrong password is turned into false.
    EXPECT_FALSE(decompressDeviceTo(&device, &restored, QStringLiteral("wrong")));
}

TEST(ZipRecognition, EncryptedContainersAndSignatureSearch)
{
    QTemporaryDir dir;
    for (const QString &password : {QString(), QStringLiteral("pw")}) {
        ZipPtr zip = newZip(password);
        addData(zip.get(), QStringLiteral("a"), "b");
        const QString path = dir.filePath(password.isEmpty() ? "plain.zip" : "secret.zip");
        zip->saveToFile(path);
        EXPECT_EQ(isEncryptedZipFile(path), !password.isEmpty());
    }

    // The central signature starts at 2 and the local one at 8, so the local one ends at 12, which
    // is also the end of the buffer.
    QByteArray bytes("xxPK\x01\x02yyPK\x03\x04", 12);
    QBuffer device(&bytes);
    device.open(QIODevice::ReadOnly);
    EXPECT_FALSE(findSignature(&device, 0x04034b50, 0x02014b50));
    EXPECT_EQ(device.pos(), 2) << "stopped at the alternative";
    // One byte into the central signature, so the search no longer sees it as a whole.
    device.seek(3);
    EXPECT_TRUE(findSignature(&device, 0x04034b50, 0));
    EXPECT_EQ(device.pos(), 12) << "just after the signature";
    // The search starts at the end this time and finds fewer than four bytes to read.
    EXPECT_FALSE(findSignature(&device, 0x04034b50, 0));
}
