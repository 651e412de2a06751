#include "SqlDatabase.h"

#include "TextUtil.h"

#include <StringConvert.h>
#include <sqlite3.h>
#include <system_error>
#include <utility>

namespace ikat {

SqlDatabase::SqlDatabase(const std::string &path)
{
    // A connection is used by one thread at a time, so it goes without its own mutex, which
    // was taken on every bind and step of a model's rows.
    if (sqlite3_open_v2(path.c_str(), &m_db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        const std::u16string message = m_db ? errorMessage() : u"out of memory";
        sqlite3_close(m_db);
        m_db = nullptr;
        throw SqlError(message);
    }
    // New files are UTF-16 databases, as packages hold them (an existing file keeps its own).
    try {
        exec(u"PRAGMA encoding='UTF-16le'");
    } catch (const SqlError &) {
        sqlite3_close(m_db);
        m_db = nullptr;
        throw;
    }
}

SqlDatabase::~SqlDatabase()
{
    sqlite3_close(m_db);
}

void SqlDatabase::exec(const char16_t *sql)
{
    SqlStatement statement = prepare(sql);
    while (statement.next()) {
    }
}

SqlStatement SqlDatabase::prepare(const char16_t *sql)
{
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare16_v2(m_db, sql, -1, &stmt, nullptr) != SQLITE_OK || !stmt)
        throw SqlError(errorMessage());
    return SqlStatement(*this, stmt);
}

void SqlDatabase::close()
{
    if (!m_db)
        return;
    if (sqlite3_close(m_db) != SQLITE_OK)
        throw SqlError(errorMessage());
    m_db = nullptr;
}

// SQLite's text of a failed file operation ("database or disk is full", "disk I/O error") is
// followed by the system's reason: a full disk, a file-size limit, a read-only file system.
std::u16string SqlDatabase::errorMessage() const
{
    const void *message = sqlite3_errmsg16(m_db);
    std::u16string text =
        message ? std::u16string(static_cast<const char16_t *>(message)) : std::u16string();
    const int primary = sqlite3_errcode(m_db) & 0xff;
    const bool ofAFile = primary == SQLITE_IOERR || primary == SQLITE_FULL ||
                         primary == SQLITE_CANTOPEN || primary == SQLITE_READONLY;
    const int reason = m_db ? sqlite3_system_errno(m_db) : 0;
    if (ofAFile && reason != 0)
        text += u": " + vmk::Utf8ToUtf16(std::generic_category().message(reason));
    return text;
}

SqlStatement::~SqlStatement()
{
    sqlite3_finalize(m_stmt);
}

SqlStatement::SqlStatement(SqlStatement &&other) noexcept
    : m_db(other.m_db)
    , m_stmt(std::exchange(other.m_stmt, nullptr))
{}

void SqlStatement::check(int rc)
{
    if (rc != SQLITE_OK)
        throw SqlError(m_db->errorMessage());
}

SqlStatement &SqlStatement::bind(int index, int64_t value)
{
    check(sqlite3_bind_int64(m_stmt, index, value));
    return *this;
}

SqlStatement &SqlStatement::bind(int index, uint64_t value)
{
    return bind(index, static_cast<int64_t>(value));
}

SqlStatement &SqlStatement::bind(int index, double value)
{
    check(sqlite3_bind_double(m_stmt, index, value));
    return *this;
}

SqlStatement &SqlStatement::bind(int index, const std::u16string &value)
{
    check(sqlite3_bind_text16(m_stmt, index, value.c_str(), -1, SQLITE_STATIC));
    return *this;
}

void SqlStatement::run()
{
    const int rc = sqlite3_step(m_stmt);
    if (rc != SQLITE_DONE) {
        const std::u16string message = m_db->errorMessage();
        sqlite3_reset(m_stmt);
        throw SqlError(message);
    }
    check(sqlite3_reset(m_stmt));
}

bool SqlStatement::next()
{
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc != SQLITE_DONE)
        throw SqlError(m_db->errorMessage());
    return false;
}

} // namespace ikat
