#include "platform/sharedfilelock.h"

#include <algorithm>

#include <QDir>
#include <QFileInfo>
#include <QDeadlineTimer>
#include <QLockFile>
#include <QRandomGenerator>
#include <QThread>

QString CSharedFileLock::LockPathOf(const QString& path)
{
    const QFileInfo info(path);
    return info.absolutePath() + QLatin1Char('/') + QLatin1Char('.') + info.fileName() + QStringLiteral(".lock");
}

CSharedFileLock::CSharedFileLock(const QString& path, int waitMs)
    : m_lock(std::make_unique<QLockFile>(LockPathOf(path)))
{
    m_lock->setStaleLockTime(kStaleMs);
    // Tried again every few milliseconds, at random, until the wait is over:
    // QLockFile's own wait doubles its pauses, so a writer that lets go and
    // takes the lock again at once would keep it from the one waiting.
    const QDeadlineTimer deadline(std::max(waitMs, 0));
    for (;;) {
        m_held = m_lock->tryLock(0); // takes a stale lock over
        if (m_held || m_lock->error() != QLockFile::LockFailedError || deadline.hasExpired())
            break;
        const qint64 pause = std::min<qint64>(QRandomGenerator::global()->bounded(2, 20), deadline.remainingTime());
        QThread::msleep(static_cast<unsigned long>(std::max<qint64>(pause, 0)));
    }
    if (!m_held && m_lock->error() == QLockFile::LockFailedError) {
        m_error = QStringLiteral("Файл \"%1\" занят другой программой. Попробуйте сохранить еще раз.")
                      .arg(QDir::toNativeSeparators(path));
    }
}

CSharedFileLock::~CSharedFileLock()
{
    if (m_held) m_lock->unlock();
}
