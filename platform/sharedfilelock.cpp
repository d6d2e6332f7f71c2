#include "platform/sharedfilelock.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>

QString CSharedFileLock::LockPathOf(const QString& path)
{
    const QFileInfo info(path);
    return info.absolutePath() + QLatin1Char('/') + QLatin1Char('.') + info.fileName() + QStringLiteral(".lock");
}

CSharedFileLock::CSharedFileLock(const QString& path, int waitMs)
    : m_lock(std::make_unique<QLockFile>(LockPathOf(path)))
{
    m_lock->setStaleLockTime(kStaleMs);
    m_held = m_lock->tryLock(waitMs);
    if (!m_held && m_lock->error() == QLockFile::LockFailedError) {
        m_error = QStringLiteral("Файл \"%1\" занят другой программой. Попробуйте сохранить еще раз.")
                      .arg(QDir::toNativeSeparators(path));
    }
}

CSharedFileLock::~CSharedFileLock()
{
    if (m_held) m_lock->unlock();
}
