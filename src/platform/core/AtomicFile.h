#pragma once
// Files are replaced whole: written to a temporary file beside the target and renamed over it,
// so that a failed or shorter rewrite never leaves a partial or stale file.

#include <QIODevice>
#include <QString>

#include <functional>

namespace fluvo::platform {

//! Calls write with the temporary file open for writing; commits only when write returns true
//! and every byte reached the disk. On failure the old file is untouched and error says why.
bool writeFileAtomically(const QString& path, const std::function<bool(QIODevice&)>& write,
                         QString* error = nullptr);

} // namespace fluvo::platform
