#pragma once
// GBK at the file boundary: the project file stores its texts in GBK, the
// program holds them as Unicode.

#include <QByteArray>
#include <QString>

#include <optional>

namespace kordel::sheet {

// The GBK bytes of a text, or nothing when a character has no GBK code.
std::optional<QByteArray> encodeGbk(const QString& text);

// The text of GBK bytes, or nothing when they are not valid GBK.
std::optional<QString> decodeGbk(const QByteArray& bytes);

// The same for the engine's UTF-8 texts.
std::optional<QByteArray> utf8ToGbk(const std::string& utf8);
std::optional<std::string> gbkToUtf8(const QByteArray& bytes);

}  // namespace kordel::sheet
