#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace ikat {

// A failed database operation, carrying SQLite's own message.
class SqlError : public std::runtime_error
{
public:
    explicit SqlError(std::u16string message)
        : std::runtime_error("database error")
        , m_message(std::move(message))
    {}
    const std::u16string &message() const { return m_message; }

private:
    std::u16string m_message;
};

class SqlStatement;

// One SQLite connection, for one thread at a time. New files are UTF-16 databases.
class SqlDatabase
{
public:
    // Creates a new database file.
    explicit SqlDatabase(const std::string &path);
    ~SqlDatabase();
    SqlDatabase(const SqlDatabase &) = delete;
    SqlDatabase &operator=(const SqlDatabase &) = delete;

    // Runs a statement to its end, passing over any rows it yields.
    void exec(const char16_t *sql);
    SqlStatement prepare(const char16_t *sql);
    // Closes the connection; throws when SQLite refuses.
    void close();
    std::u16string errorMessage() const;
    sqlite3 *handle() const { return m_db; }

private:
    sqlite3 *m_db = nullptr;
};

// A prepared statement; parameters are 1-based and bound by position.
class SqlStatement
{
public:
    SqlStatement(SqlDatabase &db, sqlite3_stmt *stmt)
        : m_db(&db)
        , m_stmt(stmt)
    {}
    ~SqlStatement();
    SqlStatement(SqlStatement &&other) noexcept;
    SqlStatement(const SqlStatement &) = delete;
    SqlStatement &operator=(const SqlStatement &) = delete;

    SqlStatement &bind(int index, int64_t value);
    SqlStatement &bind(int index, uint64_t value); // the same 64 bits, stored signed
    SqlStatement &bind(int index, int32_t value) { return bind(index, int64_t(value)); }
    SqlStatement &bind(int index, bool value) { return bind(index, int64_t(value ? 1 : 0)); }
    SqlStatement &bind(int index, double value);
    // The text is not copied: it must outlive the next step.
    SqlStatement &bind(int index, const std::u16string &value);

    // Binds the values to parameters 1, 2, ... in order.
    template<class... Values>
    SqlStatement &bindAll(const Values &...values)
    {
        return bindFrom(1, values...);
    }
    // Binds the values to parameters first, first + 1, ... in order.
    template<class... Values>
    SqlStatement &bindFrom(int first, const Values &...values)
    {
        int index = first;
        (bind(index++, values), ...);
        return *this;
    }

    // Runs a write statement to completion and resets it for the next row.
    void run();
    // Steps a statement: true while it yields a row.
    bool next();

private:
    void check(int rc);
    SqlDatabase *m_db;
    sqlite3_stmt *m_stmt;
};

} // namespace ikat
