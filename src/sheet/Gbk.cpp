#include "sheet/Gbk.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace kordel::sheet {

std::optional<QByteArray> encodeGbk(const QString& text)
{
    // The converter is taken by name: encodingForName() does not know GBK,
    // the ICU-backed constructor does.
    QStringEncoder encoder("GBK", QStringConverter::Flag::Stateless);
    QByteArray bytes = encoder.encode(text);
    if (encoder.hasError() || !encoder.isValid())
        return std::nullopt;
    return bytes;
}

std::optional<QString> decodeGbk(const QByteArray& bytes)
{
    // Stateless: a lead byte at the very end is an error, not kept for more input.
    QStringDecoder decoder("GBK", QStringConverter::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError() || !decoder.isValid())
        return std::nullopt;
    return text;
}

std::optional<QByteArray> utf8ToGbk(const std::string& utf8)
{
    const QByteArray raw = QByteArray::fromStdString(utf8);
    // Stateless: a sequence cut short at the end is an error, not kept for
    // more input (and so silently dropped). A leading U+FEFF is a character
    // of the text like one anywhere else, never taken for a byte order mark.
    QStringDecoder utf8Decoder(QStringDecoder::Utf8,
                               QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    const QString text = utf8Decoder.decode(raw);
    if (utf8Decoder.hasError())
        return std::nullopt;
    return encodeGbk(text);
}

std::optional<std::string> gbkToUtf8(const QByteArray& bytes)
{
    const auto text = decodeGbk(bytes);
    if (!text)
        return std::nullopt;
    return text->toStdString();
}

}  // namespace kordel::sheet
