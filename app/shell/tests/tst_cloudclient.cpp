/*
 * Runs the cloud client against an HTTP service held by the test, then feeds its JSON readers
 * replies written out by hand. The fixture puts a project file in the service's document folder,
 * points the client there and logs in through an answered dialog; listing, download and error
 * replies build on that. Settings and token sit in a kit reached by a static call, so they outlast
 * a test and the fixture logs out before and after. The reader tests make their own kits and need
 * no service. An unreadable listing leaves the previous one; an unreadable token reply leaves no
 * token.
 */
#include "DLXServiceReply.h"
#include "DLXXKQCloud.h"
#include "DLXXKQCloudLogin.h"
#include "ShellTestSupport.h"
#include "XKQDialogs.h"

#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QLineEdit>
#include <QTcpServer>

#include <optional>

#include <gtest/gtest.h>

namespace {

using shelltest::kPassword;
using shelltest::kUser;

class CloudClientTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The user's folder is named by the hex of the UTF-8 bytes of the user name, so any
        // character fits in a file name: "ann" would give "616e6e".
        const QString home = HttpCloudService::documentsFolder(m_token.dataFolder()) + "/" +
                             QString::fromLatin1(QString::fromUtf8(kUser).toUtf8().toHex());
        // Makes the user's folder and "Plans" in one go. The subfolder counts as an entry of its
        // own when the client lists the files.
        QDir().mkpath(home + "/Plans");
        QFile file(home + "/Plans/site.zpj");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // 13 bytes, the size the listing test expects. They may still be buffered here; the file
        // closes when SetUp returns, before a test body reads it through the service.
        file.write("project bytes");
        DLXXKQCloud::kit().setSettings(m_token.settings());
        // A token left in the shared kit would let login() succeed without showing the dialog, and
        // the count of askings would be wrong.
        m_cloud.logout();
    }
    void TearDown() override { m_cloud.logout(); }

    // Logs in through the dialog seam; counts how often the dialog was asked.
    bool logIn(const QString &password, int *asked, bool *cancelled)
    {
        XKQDialogAnswers answers;
        answers.onExec([&](QDialog &dialog) {
            ++*asked;
            // The cast is unchecked: the dialog run while these answers are in place has to be the
            // login dialog.
            auto &login = static_cast<DLXXKQCloudLogin &>(dialog);
            // The trailing spaces must be trimmed on the way to the service, or the user would not
            // be known there.
            login.userNameEdit()->setText(QString::fromUtf8(kUser) + "  ");
            login.passwordEdit()->setText(password);
            return int(QDialog::Accepted);
        });
        // The answers have to live until login() returns, since the dialog runs inside that call.
        return m_cloud.login(cancelled);
    }

    shelltest::TokenService m_token;
    DLXXKQCloud m_cloud;
};

TEST_F(CloudClientTest, LogsInListsAndDownloadsById)
{
    int asked = 0;
    // Starts as true so that the check below shows login() itself wrote false.
    bool cancelled = true;
    ASSERT_TRUE(logIn(kPassword, &asked, &cancelled));
    EXPECT_FALSE(cancelled);
    EXPECT_TRUE(DLXXKQCloud::isLoggedIn());
    const QVector<DLXXKQCloudFileInfo> files = m_cloud.files();
    ASSERT_EQ(files.size(), 2);
    // The order of the two entries is left open here. If neither is the project file, files[0] is
    // taken and the name check fails.
    const DLXXKQCloudFileInfo &site = files[1].fileName == "site.zpj" ? files[1] : files[0];
    EXPECT_EQ(site.fileName, QString("site.zpj"));
    EXPECT_EQ(site.size, QString("13"));
    QByteArray content;
    EXPECT_TRUE(m_cloud.downloadFile(site.id, &content));
    EXPECT_EQ(content, QByteArray("project bytes"));
    // An unknown id also empties the buffer, so the bytes of the previous download cannot be taken
    // for this file's.
    EXPECT_FALSE(m_cloud.downloadFile("no-such-id", &content));
    EXPECT_TRUE(content.isEmpty());

    // With a token the dialog is not shown again.
    EXPECT_TRUE(logIn(kPassword, &asked, &cancelled));
    EXPECT_EQ(asked, 1);
    m_cloud.logout();
    EXPECT_FALSE(DLXXKQCloud::isLoggedIn());
    EXPECT_TRUE(m_cloud.files().isEmpty());
}

TEST_F(CloudClientTest, AWrongPasswordOrCancelGivesNoToken)
{
    int asked = 0;
    bool cancelled = false;
    // The dialog is accepted and the service refuses the password, so login fails without counting
    // as cancelled; the caller can tell the two apart by the flag.
    EXPECT_FALSE(logIn("wrong", &asked, &cancelled));
    EXPECT_FALSE(cancelled);
    EXPECT_FALSE(DLXXKQCloud::isLoggedIn());

    XKQDialogAnswers answers; // unanswered: the dialog is cancelled
    EXPECT_FALSE(m_cloud.login(&cancelled));
    EXPECT_TRUE(cancelled);
}

TEST_F(CloudClientTest, ErrorRepliesAreNoContentAndA401DropsTheToken)
{
    HttpServer &server = m_token.service().server();
    QString seenPath;
    // The route answers for longer paths that begin with it, which lets the handler note the whole
    // path the client asked for.
    server.addRoute("GET", "/broken/api/file/", [&seenPath](const HttpRequest &request) {
        seenPath = request.path;
        // Built as JSON and then relabelled, to give what a failing web server sends: status 500
        // with an HTML page as its body.
        HttpResponse page = HttpResponse::json(500, "<html>Internal error</html>");
        page.contentType = "text/html";
        return page;
    });
    server.addRoute("GET", "/expired/api/file/",
                    [](const HttpRequest &) { return HttpResponse::error(401, "invalid_token"); });
    DLXXKQCloudKit &kit = DLXXKQCloud::kit();
    kit.setAccessToken("held");
    DLXAccountSettings settings = m_token.settings();
    settings.cloudDocumentUrl = m_token.url("/broken");
    kit.setSettings(settings);
    // Filled beforehand so that a failed download can be seen to clear it.
    QByteArray content = "old";
    EXPECT_FALSE(kit.downloadContent("a/b c?d#e", &content));
    EXPECT_TRUE(content.isEmpty());
    // The id stays one path segment: '/', '?' and '#' were percent-encoded.
    EXPECT_EQ(seenPath, QString("/broken/api/file/a/b c?d#e"));
    // A 500 says nothing about the login, so the token is kept; the 401 below empties it.
    EXPECT_EQ(kit.accessToken(), QString("held"));

    settings.cloudDocumentUrl = m_token.url("/expired");
    kit.setSettings(settings);
    EXPECT_FALSE(kit.downloadContent("x", &content));
    EXPECT_TRUE(kit.accessToken().isEmpty());
}

TEST_F(CloudClientTest, ASilentServiceTimesOut)
{
    // Listens, so that a connection can be made, but nothing here reads a request or answers it.
    // Only the client's own time limit can end the wait.
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    DLXAccountSettings settings = m_token.settings();
    settings.cloudDocumentUrl =
        QUrl(QString("http://127.0.0.1:%1/document").arg(silent.serverPort()));
    // Short, because the download and the listing below each wait it out.
    settings.timeoutMs = 50;
    DLXXKQCloud::kit().setSettings(settings);
    DLXXKQCloud::kit().setAccessToken("held");
    QByteArray content;
    EXPECT_FALSE(DLXXKQCloud::kit().downloadContent("x", &content));
    EXPECT_FALSE(DLXXKQCloud::kit().requestFileList(QString()));
}

TEST(CloudListing, EntriesAreTypeCheckedKeyedByIdAndSortedByName)
{
    DLXXKQCloudKit kit;
    // Four entries in two arrays give three files: both arrays are read whatever their key, the
    // number under "count" is passed over, and the second entry with id "1" replaces the first, so
    // a.zpj stands in place of x/b.zpj.
    const QByteArray good = R"({
        "files": [
            {"id": "1", "parentId": "", "name": "b", "extension": "zpj", "fullName": "x/b.zpj",
             "size": 5000000000, "updateTime": 1700000000123, "folder": false, "hasFolder": false},
            {"id": "2", "name": "b", "extension": "zpj", "fullName": "y/b.zpj", "size": 1},
            {"id": "1", "name": "a", "extension": "zpj", "fullName": "x/a.zpj", "size": 7}
        ],
        "more": [{"id": "3", "name": "c", "extension": "txt", "folder": true, "hasFolder": true}],
        "count": 3
    })";
    ASSERT_TRUE(kit.parseFileList(good));
    const QVector<DLXXKQCloudFileInfo> &files = kit.files();
    ASSERT_EQ(files.size(), 3);
    EXPECT_EQ(files[0].fileName, QString("a.zpj"));
    EXPECT_EQ(files[0].size, QString("7"));
    EXPECT_EQ(files[1].fileName, QString("b.zpj"));
    EXPECT_EQ(files[1].id, QString("2"));
    EXPECT_EQ(files[2].fileName, QString("c.txt"));
    EXPECT_TRUE(files[2].isFolder);

    // Two files of one name in two folders are both listed: keyed by name, one would vanish.
    ASSERT_TRUE(kit.parseFileList(R"({"files":[
        {"id":"7","parentId":"x","name":"model","extension":"ikat","fullName":"x/model.ikat"},
        {"id":"8","parentId":"y","name":"model","extension":"ikat","fullName":"y/model.ikat"}]})"));
    ASSERT_EQ(kit.files().size(), 2);
    EXPECT_EQ(kit.files()[0].fullName, QString("x/model.ikat"));
    EXPECT_EQ(kit.files()[1].fullName, QString("y/model.ikat"));

    // The size is past 32 bits and keeps all its digits. The time is written as a floating-point
    // number with six significant digits, so 1700000000123 becomes "1.7e+12".
    ASSERT_TRUE(kit.parseFileList(R"({"files":[{"id":"9","name":"big","extension":"zpj",
        "size":5000000000,"updateTime":1700000000123}]})"));
    EXPECT_EQ(kit.files()[0].size, QString("5000000000"));
    EXPECT_EQ(kit.files()[0].updateTime, QString("1.7e+12"));

    // Refused in turn: text as a size, an array as a name, text as a flag, a missing id, an entry
    // that is no object, an array at the top, no JSON at all, a size beyond the integer range, and
    // a repeated key.
    for (const char *bad :
         {R"({"files":[{"id":"1","name":"a","size":"12"}]})", R"({"files":[{"id":"1","name":["a"]}]})",
          R"({"files":[{"id":"1","folder":"yes"}]})", R"({"files":[{"name":"no id"}]})",
          R"({"files":[3]})", R"([1,2])", "<html>error</html>",
          R"({"files":[{"id":"1","name":"huge","size":1e300}]})",
          R"({"files":[{"id":"1","name":"a"}],"files":[]})"}) {
        EXPECT_FALSE(kit.parseFileList(bad)) << bad;
        // The one file is "big" from the listing read just before the loop.
        EXPECT_EQ(kit.files().size(), 1) << bad;
    }
}

// A member of another kind is read as it converts: null as absent (empty, false, 0), a number
// or a boolean as text, a number as a flag, a boolean as a number. One that does not convert
// refuses the listing, and the previous one stays.
TEST(CloudListing, MembersAreReadAsTheyConvert)
{
    // The file name is the name, a dot and the extension, with the dot there even when the
    // extension is empty: "Plans" gives "Plans.", and 2.5 with false gives "2.5.false". A null id
    // counts as absent, and an entry without an id is refused.
    const struct
    {
        const char *entry;
        std::optional<DLXXKQCloudFileInfo> read; // fields in the struct's order
    } cases[] = {
        {R"({"id":"f","name":"Plans","extension":"","folder":true,"hasFolder":true,
             "size":null,"updateTime":null})",
         DLXXKQCloudFileInfo{"f", "", "Plans.", "", "", true, "0", "0", true}},
        {R"({"id":42,"parentId":12345678901234,"name":"site","extension":"zpj","size":12})",
         DLXXKQCloudFileInfo{"42", "12345678901234", "site.zpj", "zpj", "", false, "12", "0",
                             false}},
        {R"({"id":"3","name":"a","extension":"zpj","folder":1,"hasFolder":0,"size":true})",
         DLXXKQCloudFileInfo{"3", "", "a.zpj", "zpj", "", true, "1", "0", false}},
        {R"({"id":"4","parentId":null,"name":2.5,"extension":false,"fullName":null,
             "folder":null,"hasFolder":null,"updateTime":1700000000123})",
         DLXXKQCloudFileInfo{"4", "", "2.5.false", "false", "", false, "0", "1.7e+12", false}},
        {R"({"id":null,"name":"no id"})", std::nullopt},
        {R"({"id":"5","name":{"text":"a"}})", std::nullopt},
        {R"({"id":"6","hasFolder":[true]})", std::nullopt},
        {R"({"id":"7","folder":"true"})", std::nullopt},
        {R"({"id":"8","updateTime":"2024-01-01"})", std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.entry);
        DLXXKQCloudKit kit;
        // Gives the kit a listing to fall back on, so a refused entry is seen to leave "old" in
        // place.
        ASSERT_TRUE(kit.parseFileList(R"({"files":[{"id":"old","name":"kept"}]})"));
        EXPECT_EQ(kit.parseFileList("{\"files\":[" + QByteArray(c.entry) + "]}"),
                  c.read.has_value());
        // One file either way: an accepted listing replaces the old one and is not added to it.
        ASSERT_EQ(kit.files().size(), 1);
        const DLXXKQCloudFileInfo &file = kit.files()[0];
        const DLXXKQCloudFileInfo expected =
            c.read.value_or(DLXXKQCloudFileInfo{"old", "", "kept.", "", "", false, "0", "0", false});
        EXPECT_EQ(file.id, expected.id);
        EXPECT_EQ(file.parentId, expected.parentId);
        EXPECT_EQ(file.fileName, expected.fileName);
        EXPECT_EQ(file.extension, expected.extension);
        EXPECT_EQ(file.fullName, expected.fullName);
        EXPECT_EQ(file.isFolder, expected.isFolder);
        EXPECT_EQ(file.size, expected.size);
        EXPECT_EQ(file.updateTime, expected.updateTime);
        EXPECT_EQ(file.hasFolder, expected.hasFolder);
    }
}

TEST(CloudToken, OnlyAnObjectWithATokenLogsIn)
{
    DLXXKQCloudKit kit;
    EXPECT_TRUE(kit.parseToken(R"({"access_token":"abc"})"));
    EXPECT_EQ(kit.accessToken(), QString("abc"));
    // The first reply clears "abc"; the later ones must not bring a token back. A number is not
    // taken as a token, though the listing reads numbers as text.
    for (const char *reply : {"abc", R"({"access_token":5})", R"(["access_token"])", ""}) {
        EXPECT_FALSE(kit.parseToken(reply)) << reply;
        EXPECT_TRUE(kit.accessToken().isEmpty());
    }
}

// One row of the table below: a reply, the reason it must be refused with, and whether the token
// reader still accepts it.
struct RefusedReply
{
    const char *what;
    // A byte array carries its own length, so a body can hold NUL bytes.
    QByteArray body;
    QString reason;         // the start of the message
    bool tokenRead = false; // a token is read as jsoncpp reads it: text after the object passes
};

// A reply Qt's reader would misread, or one too deep to read, is refused before it, with the
// reason; the cloud readers then change nothing.
TEST(CloudReply, ARepeatedKeyOrANulByteIsRefusedWithItsReason)
{
    QFile repro(QStringLiteral(SHELL_CLOUD_CORPUS_DIR "/nul-keys.json"));
    ASSERT_TRUE(repro.open(QIODevice::ReadOnly));
    QFile deep(QStringLiteral(SHELL_CLOUD_CORPUS_DIR "/service-reply-deep-1001.json"));
    ASSERT_TRUE(deep.open(QIODevice::ReadOnly));
    const QString nul = QStringLiteral("The service's reply holds a NUL byte at byte ");
    const QString noJson = QStringLiteral("The service's reply is no JSON: ");
    // NUL positions count from 0: {"files is seven bytes, 0 to 6, so the NUL is at 7, and of two
    // the first is reported. The semicolon ends the number, so 7 does not match 70. Literals
    // holding a NUL need their length given (47 and 22), as they would otherwise be cut at it.
    const RefusedReply replies[] = {
        {"the listing whose keys differ after NUL bytes", repro.readAll(),
         nul + QStringLiteral("32;")},
        {"keys that differ after a NUL byte",
         QByteArray("{\"files\0a\":[{\"id\":\"1\"}],\"files\0b\":[{\"id\":\"2\"}]}", 47),
         nul + QStringLiteral("7;")},
        {"a NUL byte in a value", QByteArray("{\"access_token\":\"a\0b\"}", 22),
         nul + QStringLiteral("18;")},
        {"a repeated key", R"({"access_token":"a","access_token":"b"})", noJson},
        {"text after the object", R"({"access_token":"a"}])", noJson, true},
        {"no JSON", "<html>error</html>", noJson},
        {"a reply nested 1,001 deep", deep.readAll(),
         QStringLiteral("The service's reply is nested deeper than 1000 levels")},
    };
    for (const RefusedReply &reply : replies) {
        QString error;
        EXPECT_TRUE(DLXServiceReply::parse(reply.body, &error).isNull()) << reply.what;
        EXPECT_TRUE(error.startsWith(reply.reason)) << reply.what << ": " << error.toStdString();

        DLXXKQCloudKit kit;
        ASSERT_TRUE(
            kit.parseFileList(R"({"files":[{"id":"k","name":"known","extension":"zpj"}]})"));
        EXPECT_FALSE(kit.parseFileList(reply.body)) << reply.what;
        EXPECT_EQ(kit.files().size(), 1) << reply.what;
        // The listing and the token reader differ on one row: text after the object refuses the
        // listing but still yields the token.
        EXPECT_EQ(kit.parseToken(reply.body), reply.tokenRead) << reply.what;
    }
}

// The depth that is refused is past what the reply may hold: 1000 levels are read.
TEST(CloudReply, AReplyNestedAsDeepAsTheLimitIsRead)
{
    QString error;
    // 1000 opening brackets and as many closing ones, the last depth accepted; the file nested
    // 1,001 deep in the table above is the first refused.
    const QByteArray deepest = QByteArray(1000, '[') + QByteArray(1000, ']');
    EXPECT_TRUE(DLXServiceReply::parse(deepest, &error).isArray());
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
}

// An escaped NUL is JSON text like any other: Qt's reader keeps the whole key.
TEST(CloudReply, AnEscapedNulInAKeyIsRead)
{
    QString error;
    const QJsonDocument document =
        DLXServiceReply::parse(R"({"a\u0000x":[{"id":"1"}],"a\u0000y":[{"id":"2"}]})", &error);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    // Were the keys cut at the NUL, both would be "a" and one entry would be lost. The raw string
    // hands the escape to the reader as six characters, not as a NUL byte.
    EXPECT_EQ(document.object().keys(),
              QStringList({QStringLiteral("a") + QChar(0) + QLatin1Char('x'),
                           QStringLiteral("a") + QChar(0) + QLatin1Char('y')}));
}

} // namespace

namespace {

TEST(CloudLogin, TrimmedFieldsAMaskedPasswordAndAScreenshot)
{
    DLXXKQCloudLogin login;
    login.userNameEdit()->setText("  ann ");
    // The password is trimmed like the user name, so outer spaces never reach the service.
    login.passwordEdit()->setText(" secret ");
    EXPECT_EQ(login.userName(), QString("ann"));
    EXPECT_EQ(login.password(), QString("secret"));
    // Nothing has touched the choice yet, so this is its default.
    EXPECT_TRUE(login.rememberUser());
    EXPECT_EQ(login.passwordEdit()->echoMode(), QLineEdit::Password);
    login.show();
    shelltest::saveScreenshot(&login, "cloud-login");
}

} // namespace
