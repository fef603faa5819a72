#pragma once
// Files are replaced whole: written to a temporary file beside the target and renamed over it,
// so that a failed or shorter rewrite never leaves a partial or stale file.

#include <QIODevice>
#include <QString>

#include <functional>
#include <memory>

class QSaveFile;

namespace fluvo::platform {

//! Calls write with the temporary file open for writing; commits only when write returns true
//! and every byte reached the disk. On failure the old file is untouched and error says why.
bool writeFileAtomically(const QString& path, const std::function<bool(QIODevice&)>& write,
                         QString* error = nullptr);

//! A file replaced whole in two steps, for a file that must change only together with something
//! else (a database row that names it): write() puts the new content in a temporary file beside
//! the target, commit() renames it over the target. Destroyed without a commit, the temporary
//! file goes and the target stays as it was.
class StagedFile
{
public:
    explicit StagedFile(QString path);
    ~StagedFile();
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;

    //! The target.
    const QString& path() const { return m_path; }

    //! Calls write with the temporary file open for writing; true when write returns true and
    //! every byte reached the file. Refused while written content waits for its commit.
    bool write(const std::function<bool(QIODevice&)>& write, QString* error = nullptr);
    //! Puts the written content in place of the target; on failure the target is as it was.
    bool commit(QString* error = nullptr);

private:
    QString m_path;
    std::unique_ptr<QSaveFile> m_file; //!< the written content, until it is committed
};

} // namespace fluvo::platform
