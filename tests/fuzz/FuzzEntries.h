#pragma once
// The entry points of the fuzz targets, shared with the tests that replay
// the corpus in CI. Each takes arbitrary bytes and returns an empty text when
// the reader refused or accepted them cleanly, or what went wrong. A crash,
// a sanitizer report or a hang is a finding too.

#include "cli/Duty.h"
#include "cli/Json.h"
#include "sheet/Gbk.h"
#include "sheet/ProjectFile.h"

#include <QBuffer>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kordel::fuzz {

// The project-file reader. An accepted file, written again, reads back to
// the same bytes once more (the writer's output is a fixed point).
inline std::string projectFile(const std::uint8_t* data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    SheetData sheet;
    const sheet::ProjectFileResult read = sheet::readProjectFile(bytes, sheet);
    // Read as a file is read, from a device as the entries need the bytes:
    // the same verdict, the same message, the same sheet.
    {
        QByteArray copy = bytes.toByteArray();
        QBuffer device(&copy);
        device.open(QIODevice::ReadOnly);
        SheetData streamed;
        const sheet::ProjectFileResult fromDevice = sheet::readProjectFile(device, streamed);
        if (fromDevice.ok != read.ok || fromDevice.message != read.message)
            return "the file read from a device gave another verdict";
        if (read && sheet::writeProjectFile(streamed).bytes != sheet::writeProjectFile(sheet).bytes)
            return "the file read from a device gave another sheet";
    }
    if (!read) {
        if (read.message.isEmpty())
            return "refused without a message";
        if (sheet.hasSheet != SheetData{}.hasSheet)
            return "a refused file changed the sheet";
        return {};
    }
    const sheet::ProjectFileBytes written = sheet::writeProjectFile(sheet);
    if (!written)
        return {};  // a text GBK decodes but cannot encode again: refused by name
    SheetData again;
    if (!sheet::readProjectFile(*written.bytes, again))
        return "the writer's own file was refused";
    const sheet::ProjectFileBytes rewritten = sheet::writeProjectFile(again);
    if (!rewritten || *rewritten.bytes != *written.bytes)
        return "a written file did not read back to the same bytes";
    return {};
}

// The duty-file reader: JSON, then the records' keys and types. A parsed
// document dumped and parsed again dumps the same.
inline std::string dutyFile(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    cli::Json document;
    try {
        document = cli::Json::parse(text);
    } catch (const cli::JsonError& e) {
        return std::string_view(e.what()).empty() ? "JSON refused without a message" : "";
    }
    const std::string dumped = document.dump();
    try {
        if (cli::Json::parse(dumped).dump() != dumped)
            return "a dumped document did not read back the same";
    } catch (const cli::JsonError& e) {
        return std::string("a dumped document was refused: ") + e.what();
    }
    try {
        (void)cli::readDuty(document);
    } catch (const cli::DutyError& e) {
        return e.message.empty() ? "duty refused without a message" : "";
    }
    return {};
}

// GBK both ways: bytes decoded and encoded again decode to the same text;
// the bytes read as UTF-8 and encoded to GBK decode to the same UTF-8.
inline std::string gbk(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    if (const auto text = sheet::decodeGbk(bytes)) {
        if (const auto encoded = sheet::encodeGbk(*text)) {
            const auto again = sheet::decodeGbk(*encoded);
            if (!again || *again != *text)
                return "decoded GBK encoded again did not decode to the same text";
        }
    }
    const std::string utf8 = bytes.toStdString();
    if (const auto encoded = sheet::utf8ToGbk(utf8)) {
        const auto back = sheet::gbkToUtf8(*encoded);
        if (!back)
            return "the encoder's GBK was refused by the decoder";
        if (*back != utf8)
            return "UTF-8 through GBK did not come back the same";
    }
    return {};
}

}  // namespace kordel::fuzz
