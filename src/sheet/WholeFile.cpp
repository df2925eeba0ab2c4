#include "sheet/WholeFile.h"

#include <QFileInfo>
#include <QSaveFile>

namespace kordel::sheet {

std::optional<QString> unusableTarget(const QString& path)
{
    const QFileInfo target(path);
    if (target.exists() && !target.isFile())
        return QStringLiteral("the target exists and is not a regular file");
    return std::nullopt;
}

std::optional<QString> writeWholeFile(const QString& path, const QByteArray& bytes)
{
    if (auto reason = unusableTarget(path))
        return reason;
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return out.errorString();
    // QSaveFile::commit() renames even when its closing flush failed: the
    // flush is done here and its error decides.
    if (out.write(bytes) != bytes.size() || !out.flush() || out.error() != QFileDevice::NoError) {
        const QString reason = out.errorString();
        out.cancelWriting();
        return reason;
    }
    if (!out.commit())
        return out.errorString();
    return std::nullopt;
}

}  // namespace kordel::sheet
