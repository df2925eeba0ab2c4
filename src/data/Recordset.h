#pragma once
// A record set over one table: the table's columns bound, in a fixed order,
// to typed members of a record class. Opening takes a snapshot of every row
// in table order (changes made through the set become visible after a
// requery). Every operation reads its rows afresh from the database; what is
// kept between operations is only the thread's connection to the data source
// (opened on first use, dropped when it fails or another source is used) and
// the statements prepared on it.

#include "data/DataSource.h"

#include <QHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <cstdint>
#include <memory>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace kordel::data {

// One database connection of its own, closed and removed on destruction.
// A connection belongs to the thread that opened it.
class Connection {
public:
    // Throws ReferenceDataError (with the driver's text) when the database
    // cannot be opened. An SQLite file that does not exist is an error unless
    // createIfMissing is set.
    explicit Connection(const DataSource& source, bool createIfMissing = false);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    QSqlDatabase database() const;
    const DataSource& source() const { return m_source; }
    // The column that gives a table its insertion order.
    QString orderKey() const;
    QString quote(const QString& identifier) const;
    // Runs one statement with bound values; throws on failure.
    void exec(const QString& sql, const QVariantList& values = {});
    // Runs a query and returns every row, one value per column. Columns of
    // kind Real read back as the exact 4-byte float stored (servers send
    // their numbers as text). Throws on failure, the text starting with what.
    std::vector<QVector<QVariant>> selectRows(const QString& sql, const QVector<int>& realColumns,
                                              const QString& what, const QStringList& values = {});
    // A statement has failed on this connection: it is not handed out again.
    bool failed() const { return m_failed; }
    // The SQLite file still is the one this connection opened (not removed,
    // not replaced by another file); always true for a server.
    bool stillOpensSameFile() const;

private:
    // The statement prepared once on this connection; throws on failure.
    QSqlQuery& prepared(const QString& sql, const QString& what);
    // The rows of a query read straight from SQLite's own statement, which is
    // prepared once and kept; nothing when it fails (the query through Qt
    // then fails the same way and gives the driver's text).
    bool readSqliteRows(const QString& sql, const QStringList& values, std::vector<QVector<QVariant>>& rows);
    [[noreturn]] void failWith(const QString& what, const QSqlError& error);

    DataSource m_source;
    QString m_name;
    QSqlDatabase m_db;
    QHash<QString, QSqlQuery> m_statements;
    QHash<QString, sqlite3_stmt*> m_sqliteStatements;
    sqlite3* m_sqlite = nullptr;
    bool m_failed = false;
    std::uint64_t m_fileDevice = 0, m_fileNode = 0;
};

// This thread's connection to source: the one kept from an earlier operation
// when it is still usable (nothing failed on it, the same file), else a new
// one, which replaces whatever the thread kept. `reused` tells which.
// Throws ReferenceDataError as Connection's constructor does.
std::shared_ptr<Connection> threadConnection(const DataSource& source, bool* reused = nullptr);
// Drops the connection this thread keeps (open record sets keep theirs until
// they close): after the data source definitions changed.
void releaseThreadConnection();

// The binding of columns to members, walked in binding order for every
// operation of a record set.
class FieldExchange {
public:
    enum class Mode { Describe, Clear, Load, Store };
    enum class Kind { Text, Real, DatabaseKey };
    struct Column {
        QString name;
        Kind kind;
    };

    explicit FieldExchange(Mode mode) : m_mode(mode) {}

    void text(const char* column, QString& member);
    void real(const char* column, float& member);
    // A 32-bit key numbered by the database; read, never written.
    void databaseKey(const char* column, qint32& member);

    Mode mode() const { return m_mode; }
    const QVector<Column>& columns() const { return m_columns; }
    void setSource(const QVector<QVariant>* values) { m_source = values; }
    const QVariantList& stored() const { return m_stored; }

private:
    void describe(const char* column, Kind kind);
    const QVariant& next();

    Mode m_mode;
    QVector<Column> m_columns;
    const QVector<QVariant>* m_source = nullptr;
    int m_index = 0;
    QVariantList m_stored;
};

class Recordset {
public:
    enum class OpenType { Snapshot, ForwardOnly };

    explicit Recordset(DataSource source);
    virtual ~Recordset();
    Recordset(const Recordset&) = delete;
    Recordset& operator=(const Recordset&) = delete;

    // Connects and selects every row of the table; the first row, if any,
    // becomes current. A forward-only set cannot scroll. Throws
    // ReferenceDataError on any failure.
    void open(OpenType type = OpenType::Snapshot);
    void close();
    bool isOpen() const { return m_connection != nullptr; }
    bool canScroll() const { return isOpen() && m_type == OpenType::Snapshot; }

    void moveFirst();
    void moveNext();
    void moveLast();
    bool isEOF() const;

    void addNew();   // members cleared; set them, then update()
    void edit();     // the current row; set members, then update()
    void update();
    void remove();   // deletes the current row
    void requery();

    void beginTransaction();
    void commitTransaction();
    void rollbackTransaction();
    // Serialises writers of this table until the transaction ends (server
    // databases; SQLite's write lock already does so).
    void lockForWriting();

    // Only the rows whose text column (NULL read as an empty text) equals
    // one of the texts, in table order; set before open(). A reader that
    // takes the rows of given names gets the rows it would have picked
    // from all of them, with fewer read.
    void setFilter(const QString& column, const QStringList& texts);
    // Only the first row, in table order, of each distinct combination of
    // these text columns (compared as the texts they read as, NULL as an
    // empty one), and only they are read:
    // the other members read as NULL (empty texts, zero numbers). Set before
    // open(); for readers of distinct names, never for an edit.
    void setDistinct(const QStringList& columns);

    const DataSource& source() const { return m_source; }
    // The bound columns, in binding order.
    QVector<FieldExchange::Column> columns();

    virtual QString tableName() const = 0;

protected:
    virtual void exchangeFields(FieldExchange& fx) = 0;

private:
    struct Row {
        QVariant key;
        QVector<QVariant> values;
        bool deleted = false;
    };
    enum class Editing { None, Adding, Changing };

    void requireOpen() const;
    void select();
    void selectDistinct(const QVector<FieldExchange::Column>& cols);
    QString filterClause() const;
    void load();
    void seek(std::size_t from, int direction);

    DataSource m_source;
    std::shared_ptr<Connection> m_connection;
    QString m_filterColumn;
    QStringList m_filterTexts;
    QStringList m_distinctColumns;
    bool m_inTransaction = false;
    OpenType m_type = OpenType::Snapshot;
    std::vector<Row> m_rows;
    std::size_t m_current = 0;
    Editing m_editing = Editing::None;
};

}  // namespace kordel::data
