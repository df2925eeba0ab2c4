#pragma once
// The project file (.HXS): one calculation sheet as a bare run of 68 values
// in a fixed order, with no signature, version, count or checksum. Numbers
// are 4-byte IEEE-754 floats, little-endian; texts are GBK bytes behind the
// archive's length prefix (one byte below 255; 0xFF and a 16-bit length below
// 0xFFFE; 0xFF, 0xFFFF and a 32-bit length beyond), without terminator.
//
// The file holds what the sheet draws, except the design unit and the two
// allowed pressure drops: opening a file leaves those (and every other field
// the file does not hold) as the target had them.
//
// Use:
//   if (const auto saved = saveProjectFile(path, sheet); !saved)
//       warn(saved.message);
//   if (const auto opened = openProjectFile(path, sheet); !opened)
//       warn(opened.message);        // sheet is as it was

#include "selection/SheetData.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QIODevice>
#include <QString>

#include <optional>

namespace kordel::sheet {

inline constexpr int kProjectEntryCount = 68;

// The most bytes a project file's entries may take (the sheet's texts are
// short; a file is a few hundred bytes). Reading stops after entry 68 or at
// this bound; saving refuses a text that would make the file longer.
inline constexpr qsizetype kLongestProjectFile = qsizetype{16} << 20;

// ---- Messages for the user ---------------------------------------------------

// Saving. %1: the field by its label on the sheet ("备注", "回路一介质").
inline constexpr const char* kProjectTextNotGbk = "%1中有GBK无法表示的字符，无法保存";
inline constexpr const char* kProjectTextTooLong = "%1过长，无法保存";

// Opening. %1: the entry's number in the file, %2: its field by its label.
inline constexpr const char* kProjectEndsEarly =
    "项目文件已损坏或不完整，无法打开（文件在第%1项“%2”处提前结束）";
inline constexpr const char* kProjectTextPastEnd =
    "项目文件已损坏或不完整，无法打开（第%1项“%2”的文字长度超出文件末尾）";
inline constexpr const char* kProjectTextBadPrefix =
    "项目文件已损坏，无法打开（第%1项“%2”的文字长度标记无效）";
inline constexpr const char* kProjectTooLarge =
    "项目文件已损坏，无法打开（第%1项“%2”的文字长度超出项目文件的长度上限）";
inline constexpr const char* kProjectTextNotValidGbk =
    "项目文件已损坏，无法打开（第%1项“%2”不是有效的GBK文字）";

// The file itself. %1: the path, %2: the system's reason.
inline constexpr const char* kProjectCannotSave = "无法保存项目文件“%1”：%2";
inline constexpr const char* kProjectCannotOpen = "无法打开项目文件“%1”：%2";

// ---- Reading and writing -------------------------------------------------------

// Done, or refused with the message for the user.
struct ProjectFileResult {
    bool ok = false;
    QString message;  // when not ok
    explicit operator bool() const { return ok; }
};

// The bytes of a project file, or the message that refuses them.
struct ProjectFileBytes {
    std::optional<QByteArray> bytes;
    QString message;  // when there are no bytes
    explicit operator bool() const { return bytes.has_value(); }
};

// Entries 1 to 68 of the sheet. A text that GBK cannot represent refuses the
// whole file, naming the field; it is never replaced by "?".
ProjectFileBytes writeProjectFile(const SheetData& sheet);

// Writes the file to path through a temporary file in the same folder that
// then replaces the target, so a failed save leaves the target as it was.
ProjectFileResult saveProjectFile(const QString& path, const SheetData& sheet);

// Reads entries 1 to 68 into the fields of into and sets hasSheet to 1; a
// repeated entry overwrites the earlier one's field, bytes after entry 68
// are ignored (openProjectFile never reads them). A file that ends early, a text length beyond the end of the
// file or a text that is not GBK refuses the file and leaves into exactly as
// it was.
ProjectFileResult readProjectFile(QByteArrayView bytes, SheetData& into);

// The same, read from the front of device as the entries need the bytes:
// never more than kLongestProjectFile, nothing after entry 68 (a stream
// without end is read no further). A text that reaches past the bound
// refuses the file.
ProjectFileResult readProjectFile(QIODevice& device, SheetData& into);

// The same for the file at path.
ProjectFileResult openProjectFile(const QString& path, SheetData& into);

}  // namespace kordel::sheet
