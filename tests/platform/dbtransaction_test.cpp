// Transactions of the database layer: what a transaction writes is kept only
// when it is committed, and a second connection that wants to write waits for
// the first one's transaction instead of failing at once.
#include <QElapsedTimer>
#include <QThread>
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <optional>

#include "common/pgserver.h"
#include "common/testenv.h"
#include "platform/database.h"

namespace {

// The engine's default file system with its sleep watched, made the default
// for as long as it lives: a connection opened meanwhile sleeps through it
// when it waits for a lock that another connection holds, so that a test can
// wait for the moment a writer has met the lock instead of for a time.
class LockWaitWatch {
public:
    LockWaitWatch()
    {
        s_watch = this;
        m_base = sqlite3_vfs_find(nullptr);
        m_vfs = *m_base;
        m_vfs.zName = "tervik-lock-wait-watch";
        m_vfs.xSleep = &Sleep;
        sqlite3_vfs_register(&m_vfs, 1);
    }
    ~LockWaitWatch()
    {
        sqlite3_vfs_unregister(&m_vfs);
        s_watch = nullptr;
    }
    // True once a connection of this file system has begun to wait.
    bool WaitForSleep(std::chrono::seconds deadline)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_wake.wait_for(lock, deadline, [this] { return m_slept; });
    }

private:
    static int Sleep(sqlite3_vfs*, int microseconds)
    {
        LockWaitWatch* watch = s_watch;
        {
            std::lock_guard<std::mutex> lock(watch->m_mutex);
            watch->m_slept = true;
        }
        watch->m_wake.notify_all();
        return watch->m_base->xSleep(watch->m_base, microseconds);
    }

    static inline LockWaitWatch* s_watch = nullptr;
    sqlite3_vfs* m_base = nullptr;
    sqlite3_vfs m_vfs{};
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_slept = false;
};

// A fresh database of either kind: a new local file, or a new database on the
// test program's PostgreSQL server.
using pgserver::Backend;

class DbTransactionTest : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override
    {
        if (GetParam() == Backend::Server) {
            TERVIK_PG_DATABASE(path);
        } else {
            path = testenv::MakeTempFolder(QStringLiteral("dbtx")) + QStringLiteral("registry.mdb");
            QString error;
            ASSERT_TRUE(CDaoDatabase::CreateNew(path, &error)) << error.toStdString();
        }
        ASSERT_TRUE(db.Open(path)) << db.LastError().toStdString();
        ASSERT_TRUE(db.CreateTable(QStringLiteral("book1"),
                                   {{QStringLiteral("BookID"), dbLong, 0, dbAutoIncrField},
                                    {QStringLiteral("NumberS"), dbText, 50, dbUpdatableField}}))
            << db.LastError().toStdString();
    }

    static QStringList Numbers(CDaoDatabase& on)
    {
        CDaoRecordset rs(&on);
        QStringList out;
        EXPECT_TRUE(rs.Open(QStringLiteral("SELECT NumberS FROM book1 ORDER BY BookID"))) << rs.LastError().toStdString();
        for (; !rs.IsEOF(); rs.MoveNext())
            out.append(rs.GetFieldText(0));
        return out;
    }

    bool Insert(CDaoDatabase& on, const QString& number)
    {
        return on.Execute(QStringLiteral("INSERT INTO book1 (NumberS) VALUES (?)"), {number});
    }

    // Waits until a connection waits for the writers' lock on the server, up
    // to the deadline; true once one does.
    bool WaitForServerLockWait(std::chrono::seconds deadline)
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < std::chrono::milliseconds(deadline).count()) {
            CDaoRecordset rs(&db);
            if (rs.Open(QStringLiteral("SELECT count(*) FROM pg_locks WHERE locktype = 'advisory' AND NOT granted")) &&
                rs.GetFieldValue(0).toLongLong() > 0)
                return true;
            QThread::msleep(5); // between looks at the server's lock table
        }
        return false;
    }

    QString path;
    CDaoDatabase db;
};

INSTANTIATE_TEST_SUITE_P(Backends, DbTransactionTest, pgserver::BothBackends(),
                         pgserver::BackendName());

TEST_P(DbTransactionTest, CommitKeepsAndRollbackDropsWhatTheTransactionWrote)
{
    struct Case {
        const char* name;
        bool commit;
        QStringList expected;
    } cases[] = {
        {"commit", true, {QStringLiteral("1"), QStringLiteral("2")}},
        {"rollback", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(db.Execute(QStringLiteral("DELETE FROM book1")));
        ASSERT_FALSE(db.InTransaction());
        ASSERT_TRUE(db.BeginImmediate()) << db.LastError().toStdString();
        EXPECT_TRUE(db.InTransaction());
        ASSERT_TRUE(Insert(db, QStringLiteral("1")));
        ASSERT_TRUE(Insert(db, QStringLiteral("2")));
        // The connection sees its own writes before they are stored.
        EXPECT_EQ(Numbers(db).size(), 2);
        ASSERT_TRUE(c.commit ? db.Commit() : db.Rollback()) << db.LastError().toStdString();
        EXPECT_FALSE(db.InTransaction());

        CDaoDatabase other;
        ASSERT_TRUE(other.Open(path));
        EXPECT_EQ(Numbers(other), c.expected);
    }
}

TEST_P(DbTransactionTest, MisuseIsRefusedAndClosingRollsBack)
{
    // Commit without a transaction fails; Rollback without one does nothing.
    EXPECT_FALSE(db.Commit());
    EXPECT_FALSE(db.LastError().isEmpty());
    EXPECT_TRUE(db.Rollback());
    // A transaction in a transaction is refused, the first one stays open.
    ASSERT_TRUE(db.BeginImmediate());
    EXPECT_FALSE(db.BeginImmediate());
    EXPECT_TRUE(db.InTransaction());
    ASSERT_TRUE(Insert(db, QStringLiteral("lost")));
    db.Close();
    EXPECT_FALSE(db.InTransaction());
    EXPECT_FALSE(db.BeginImmediate());

    CDaoDatabase other;
    ASSERT_TRUE(other.Open(path));
    EXPECT_TRUE(Numbers(other).isEmpty());

    // A read-only connection cannot take the write lock.
    CDaoDatabase reader;
    ASSERT_TRUE(reader.Open(path, false, true));
    EXPECT_FALSE(reader.BeginImmediate());
    EXPECT_FALSE(reader.InTransaction());
}

// The second writer waits while the first holds its transaction, and then sees
// what the first one stored.
TEST_P(DbTransactionTest, ASecondWriterWaitsForTheFirst)
{
    ASSERT_TRUE(db.BeginImmediate());
    ASSERT_TRUE(Insert(db, QStringLiteral("first")));

    // The second connection is opened on the watched file system.
    const bool server = db.IsServer();
    std::optional<LockWaitWatch> watch;
    if (!server)
        watch.emplace();
    std::atomic<bool> began{false};
    auto second = std::async(std::launch::async, [this, &began]() {
        CDaoDatabase other;
        if (!other.Open(path))
            return QStringLiteral("open: ") + other.LastError();
        if (!other.BeginImmediate())
            return QStringLiteral("begin: ") + other.LastError();
        began = true;
        const QStringList seen = Numbers(other);
        if (!Insert(other, QStringLiteral("second")) || !other.Commit())
            return QStringLiteral("write: ") + other.LastError();
        return seen.join(u',');
    });
    // The second writer has met the first one's lock and waits for it: its
    // transaction has not begun.
    ASSERT_TRUE(server ? WaitForServerLockWait(std::chrono::seconds(20)) : watch->WaitForSleep(std::chrono::seconds(20)))
        << "the second writer never waited";
    EXPECT_FALSE(began.load());
    ASSERT_TRUE(db.Commit()) << db.LastError().toStdString();
    EXPECT_EQ(second.get(), QStringLiteral("first"));
    EXPECT_EQ(Numbers(db), (QStringList{QStringLiteral("first"), QStringLiteral("second")}));
}

// A writer whose wait runs out is told in Russian that the database is
// locked (the file engine's own "database is locked" may follow in
// brackets), and nothing of it was stored.
TEST_P(DbTransactionTest, AWaitThatRunsOutFails)
{
    ASSERT_TRUE(db.BeginImmediate());
    CDaoDatabase other;
    ASSERT_TRUE(other.Open(path));
    other.SetBusyTimeout(200);
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(other.BeginImmediate());
    EXPECT_GE(clock.elapsed(), 150);
    EXPECT_TRUE(other.LastError().contains(QStringLiteral("занята"))) << other.LastError().toStdString();
    EXPECT_FALSE(other.InTransaction());
    // A plain write outside a transaction waits and fails the same way.
    EXPECT_FALSE(Insert(other, QStringLiteral("other")));
    ASSERT_TRUE(db.Rollback());
    EXPECT_TRUE(Insert(other, QStringLiteral("other")));
    EXPECT_EQ(Numbers(db), QStringList{QStringLiteral("other")});
}

} // namespace
