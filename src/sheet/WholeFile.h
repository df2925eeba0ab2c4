#pragma once
// Files written whole or not at all: the bytes go to a temporary file beside
// the target, are flushed, and only when the system took every byte is the
// temporary file renamed over the target. A full disk surfaces when the
// buffer is flushed, so the error state is checked after the flush, before
// the rename.

#include <QByteArray>
#include <QString>

#include <optional>

namespace kordel::sheet {

// The reason a target cannot take a file, or nothing: an existing target
// must be a regular file (or a link to one); a pipe, a device or a folder is
// never replaced.
std::optional<QString> unusableTarget(const QString& path);

// Writes bytes to path; the target is untouched unless every byte reached
// the file system. Returns the reason of a failure, or nothing.
std::optional<QString> writeWholeFile(const QString& path, const QByteArray& bytes);

}  // namespace kordel::sheet
