/*
 * Replaces a file whole through QSaveFile in two steps. StagedFile::write fills a temporary file
 * through a callback, and commit renames that file over the target. writeFileAtomically does both
 * steps in a row. m_file exists only between a successful write and its commit, so it marks
 * pending content: a second write is refused, and the destructor cancels the pending content.
 */
#include "platform/core/AtomicFile.h"

#include <QSaveFile>

namespace fluvo::platform {

bool writeFileAtomically(const QString& path, const std::function<bool(QIODevice&)>& write, QString* error)
{
    StagedFile file(path);
    // Because of the short circuit, commit runs only after a write that succeeded.
    return file.write(write, error) && file.commit(error);
}

StagedFile::StagedFile(QString path) : m_path(std::move(path)) {}

StagedFile::~StagedFile()
{
    if (m_file)
        m_file->cancelWriting(); // the temporary file is removed as the object goes
}

bool StagedFile::write(const std::function<bool(QIODevice&)>& write, QString* error)
{
    if (m_file) {
        if (error)
            *error = QStringLiteral("The file '%1' was written already.").arg(m_path);
        return false;
    }
    // Failing drops the temporary file and resets m_file, so the object is empty again and write
    // may be tried once more.
    const auto fail = [&](const QString& why) {
        if (m_file)
            m_file->cancelWriting();
        m_file.reset();
        if (error)
            *error = why;
        return false;
    };
    m_file = std::make_unique<QSaveFile>(m_path);
    if (!m_file->open(QIODevice::WriteOnly))
        return fail(m_file->errorString());
    if (!write(*m_file))
        return fail(m_file->errorString().isEmpty() ? QStringLiteral("write failed") : m_file->errorString());
    // A write that did not reach the file shows here, before anything relies on it.
    if (!m_file->flush() || m_file->error() != QFileDevice::NoError)
        return fail(m_file->errorString());
    return true;
}

bool StagedFile::commit(QString* error)
{
    if (!m_file) {
        if (error)
            *error = QStringLiteral("Nothing was written for the file '%1'.").arg(m_path);
        return false;
    }
    const bool committed = m_file->commit();
    if (!committed && error)
        *error = m_file->errorString();
    // m_file is reset even after a failed commit, so a retry needs a new write.
    m_file.reset();
    return committed;
}

} // namespace fluvo::platform
