/*
 * Checks the project file format byte by byte and the open and save calls built on it. One group
 * of helpers builds the expected file of 68 entries without calling the writer, another fills a
 * sheet with a distinct value per stored field, and a third compares sheets field by field through
 * a text dump. The writing tests hold the writer to those bytes. The reading tests feed whole, cut
 * and damaged bytes back, and after a refusal expect the target sheet unchanged and, mostly, a
 * message naming the entry.
 */
#include "sheet/ProjectFile.h"

#include "sheet/Gbk.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <functional>
#include <sstream>
#include <string>
#include <type_traits>

#if defined(__linux__)
#include <fstream>
#include <sys/resource.h>
#include <unistd.h>
#endif

using namespace kordel;
using namespace kordel::sheet;

namespace {

// Turns the UTF-8 literals and message constants into QString, so that they can be compared and
// filled in with arg.
QString u(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// ---- Bytes as the file holds them ------------------------------------------------

QByteArray littleEndian(std::uint32_t value, int count)
{
    // The lowest byte goes first: 70000 is 0x00011170 and becomes 70 11 01 00.
    QByteArray bytes;
    for (int i = 0; i < count; ++i)
        bytes.append(static_cast<char>((value >> (8 * i)) & 0xFF));
    return bytes;
}

QByteArray numberBytes(float value)
{
    // The bits are copied, not converted, so NaN payloads and the sign of zero survive.
    return littleEndian(std::bit_cast<std::uint32_t>(value), 4);
}

// A text below 255 bytes: its length in one byte, then its GBK bytes.
QByteArray shortText(const std::string& utf8)
{
    // value() throws if the text has no GBK form, so callers pass convertible texts only.
    const QByteArray gbk = utf8ToGbk(utf8).value();
    // A length byte of 255 would announce a longer prefix, so 254 is the limit for this form.
    EXPECT_LT(gbk.size(), 255);
    return static_cast<char>(gbk.size()) + gbk;
}

// ---- A sheet with every stored field set ------------------------------------------

bool isText(int entry)
{
    // These are the 11 text entries; the other 57 are four-byte numbers. With all texts empty that
    // makes 11 + 57 * 4 = 239 bytes.
    return entry <= 7 || entry == 44 || entry == 64 || entry == 65 || entry == 68;
}

// The entry that first holds the same field.
int firstEntryOfField(int entry)
{
    // Five fields are stored twice. Mapping the second entry back to the first gives both the same
    // number, as they have in a file written from one sheet: entry 50 holds 35.25.
    switch (entry) {
    case 38: return 37;
    case 40: return 39;
    case 42: return 41;
    case 50: return 35;
    case 51: return 36;
    default: return entry;
    }
}

// Each field holds a value of its own: its entry number and a quarter, or
// "文字" and its entry number.
float numberOf(int entry)
{
    // A quarter is exact in binary, so the value has no rounding that could blur a comparison.
    return static_cast<float>(firstEntryOfField(entry)) + 0.25f;
}

std::string textOf(int entry)
{
    return "文字" + std::to_string(entry);
}

SheetData fullSheet()
{
    // The argument of numberOf or textOf is the field's entry number in the file. The numbers 38,
    // 40, 42, 50 and 51 are absent because they repeat fields set under another number. A newly
    // stored field needs a line here and matching changes in isText and the offsets.
    SheetData d;
    HeatBalanceCase& b = d.sheetBalance;
    SelectionCase& c = d.sheetCase;
    b.mediumName1 = textOf(1);
    c.customer = textOf(2);
    c.project = textOf(3);
    c.documentNumber = textOf(4);
    d.dateText = textOf(5);
    c.designer = textOf(6);
    b.mediumName2 = textOf(7);
    // The two flows come from the heat balance inside the selection case, not from sheetBalance.
    c.heatBalance.flow1 = numberOf(8);
    c.heatBalance.flow2 = numberOf(9);
    c.massFlowPerUnit1 = numberOf(10);
    c.massFlowPerUnit2 = numberOf(11);
    b.inletTemp1 = numberOf(12);
    b.inletTemp2 = numberOf(13);
    b.outletTemp1 = numberOf(14);
    b.outletTemp2 = numberOf(15);
    b.liquidDensity1 = numberOf(16);
    b.gasDensity1 = numberOf(17);
    b.liquidDensity2 = numberOf(18);
    b.gasDensity2 = numberOf(19);
    b.liquidSpecificHeat1 = numberOf(20);
    b.gasSpecificHeat1 = numberOf(21);
    b.liquidSpecificHeat2 = numberOf(22);
    b.gasSpecificHeat2 = numberOf(23);
    b.liquidConductivity1 = numberOf(24);
    b.gasConductivity1 = numberOf(25);
    b.liquidConductivity2 = numberOf(26);
    b.gasConductivity2 = numberOf(27);
    b.liquidViscosity1 = numberOf(28);
    b.gasViscosity1 = numberOf(29);
    b.liquidViscosity2 = numberOf(30);
    b.gasViscosity2 = numberOf(31);
    b.foulingFactor1 = numberOf(32);
    b.foulingFactor2 = numberOf(33);
    b.latentHeat1 = numberOf(34);
    c.pressureDrop1 = numberOf(35);
    c.pressureDrop2 = numberOf(36);
    b.workingPressure1 = numberOf(37);
    b.workingPressure2 = numberOf(39);
    c.gasketAllowedTemperature = numberOf(41);
    b.heatLoad = numberOf(43);
    c.designation = textOf(44);
    c.exchangeArea = numberOf(45);
    b.unitsInParallel = numberOf(46);
    b.unitsInSeries = numberOf(47);
    c.passes1 = numberOf(48);
    c.passes2 = numberOf(49);
    c.channelVelocity1 = numberOf(52);
    c.channelVelocity2 = numberOf(53);
    c.portVelocity1 = numberOf(54);
    c.portVelocity2 = numberOf(55);
    c.singlePlateArea = numberOf(56);
    c.plateCountMedium = numberOf(57);
    c.plateCountHigh = numberOf(58);
    c.plateCountLow = numberOf(59);
    c.plateThickness = numberOf(60);
    c.kClean = numberOf(61);
    c.kFouled = numberOf(62);
    c.lmtd = numberOf(63);
    c.plateMaterial = textOf(64);
    c.gasketMaterial = textOf(65);
    c.portDiameter1 = numberOf(66);
    c.portDiameter2 = numberOf(67);
    c.remarks = textOf(68);
    return d;
}

// The file of fullSheet(), entry by entry.
QByteArray fullFile()
{
    QByteArray bytes;
    // The bytes are built from the entry numbers alone, without the writer, so a wrong order or a
    // swapped field shows up as a difference.
    for (int entry = 1; entry <= 68; ++entry)
        bytes += isText(entry) ? shortText(textOf(entry)) : numberBytes(numberOf(entry));
    return bytes;
}

// The view's initial records with both media emptied: every text is empty.
SheetData emptyTexts()
{
    // A new record already names both media, so they have to be cleared to make every text a
    // single zero byte.
    SheetData d;
    d.sheetBalance.mediumName1.clear();
    d.sheetBalance.mediumName2.clear();
    return d;
}

// Where a number entry starts in a file whose texts are all empty: seven
// texts, numbers 8..43, text 44, numbers 45..63, texts 64 and 65, numbers 66
// and 67, text 68 at 238.
qsizetype offsetInEmptyFile(int entry)
{
    // Valid for number entries only; text entries are not computed here. Entry 8 is at 7 and entry
    // 43 at 147, then the empty text 44 takes byte 151.
    if (entry <= 43)
        return 7 + 4 * (entry - 8);
    // Entry 63 starts at 224; the two empty texts after it take bytes 228 and 229, which puts
    // entry 66 at 230.
    if (entry <= 63)
        return 152 + 4 * (entry - 45);
    return 230 + 4 * (entry - 66);
}
constexpr qsizetype kRemarksInEmptyFile = 238;

// ---- Whole sheets compared ------------------------------------------------------

// Every field of the records, one line each (numbers by their bits).
struct Dump {
    // Held by reference, so the string must outlive the visitor.
    std::string& out;

    void line(const char* name, const std::string& value) const
    {
        out.append(name).append("=").append(value).append("\n");
    }
    void operator()(const char* name, const std::string& value) const { line(name, value); }
    // Comparing bits makes a NaN equal to itself and tells negative zero from zero, which
    // comparing floats would not do.
    void operator()(const char* name, float value) const
    {
        line(name, std::to_string(std::bit_cast<std::uint32_t>(value)));
    }
    template <class Integer>
        requires std::is_integral_v<Integer>
    void operator()(const char* name, Integer value) const
    {
        line(name, std::to_string(value));
    }
    // The loop covers table.rows as a whole, whatever count says, so a stray change in an unused
    // row is found too.
    void operator()(const char* name, const PropertyTable& table) const
    {
        line(name, std::to_string(table.count));
        for (const MediumSample& s : table.rows) {
            line("name", s.name);
            line("phase", s.phase);
            for (float v : {s.density, s.conductivity, s.viscosity, s.specificHeat, s.temperature, s.latentHeat, s.pressure})
                (*this)("sample", v);
        }
    }
    // Takes the nested records: visitFields calls this visitor again for each field, down to plain
    // values. Strings and property tables match their own non-template overloads first.
    template <class Record>
        requires(!std::is_arithmetic_v<Record>)
    void operator()(const char* name, const Record& record) const
    {
        // The braces mark where a record starts and ends, since field names repeat between
        // records.
        line(name, "{");
        visitFields(record, *this);
        line(name, "}");
    }
};

std::string dump(const SheetData& d)
{
    std::string out;
    const Dump visit{out};
    visit("sheetBalance", d.sheetBalance);
    visit("sheetCase", d.sheetCase);
    visit("dateText", d.dateText);
    visit("hasSheet", d.hasSheet);
    return out;
}

// Every field equal, or the first one that differs.
::testing::AssertionResult sameFields(const SheetData& expected, const SheetData& actual)
{
    std::istringstream e(dump(expected));
    std::istringstream a(dump(actual));
    std::string expectedLine;
    std::string actualLine;
    // Both dumps visit the same record types in the same order, so lines at the same place belong
    // to the same field.
    while (std::getline(e, expectedLine) && std::getline(a, actualLine))
        if (expectedLine != actualLine)
            return ::testing::AssertionFailure() << "expected " << expectedLine << ", got " << actualLine;
    return ::testing::AssertionSuccess();
}

QByteArray written(const SheetData& d)
{
    // A refused write is recorded as a failure with its message and gives empty bytes, so the
    // caller goes on without reading an absent value.
    const ProjectFileBytes file = writeProjectFile(d);
    EXPECT_TRUE(file) << file.message.toStdString();
    return file.bytes.value_or(QByteArray());
}

QByteArray contents(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

void store(const QString& path, const QByteArray& bytes)
{
    // The file object closes on return, so the bytes are on disk before the caller opens the path
    // again.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    // A short write would leave a damaged fixture and is reported here, not in the code under
    // test.
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// A sheet the view might show before an open: something in every record.
SheetData otherSheet()
{
    // Refusal tests compare their target with a fresh otherSheet(), so values that differ from the
    // defaults are needed to reveal a partial read.
    SheetData d;
    d.sheetCase.designUnit = "某设计院";
    d.sheetCase.remarks = "上一张计算单";
    d.sheetBalance.heatLoad = 1234.5f;
    d.dateText = "2023-1-2";
    return d;
}

#if defined(__linux__)
// While it lives, the process can map at most `headroom` more bytes than it
// maps now.
class AddressSpaceCap {
public:
    explicit AddressSpaceCap(std::uint64_t headroom)
    {
        // The first number in statm is the size of the mapped address space in pages.
        std::ifstream statm("/proc/self/statm");
        std::uint64_t pages = 0;
        // If either figure cannot be had, active_ stays false and the process runs without the
        // cap.
        if (!(statm >> pages) || getrlimit(RLIMIT_AS, &saved_) != 0)
            return;
        rlimit cap = saved_;
        // Current size plus headroom: with 100 MiB mapped and 512 MiB of headroom the soft limit
        // becomes 612 MiB.
        cap.rlim_cur = pages * static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE)) + headroom;
        // A soft limit above the hard one would be refused by the system, so none is set.
        if (saved_.rlim_max != RLIM_INFINITY && cap.rlim_cur > saved_.rlim_max)
            return;
        active_ = setrlimit(RLIMIT_AS, &cap) == 0;
    }
    ~AddressSpaceCap()
    {
        // The old limit is restored only if the new one took effect.
        if (active_)
            setrlimit(RLIMIT_AS, &saved_);
    }
    // A copy would restore the old limit when it is destroyed, while the first object still relies
    // on the cap.
    AddressSpaceCap(const AddressSpaceCap&) = delete;
    AddressSpaceCap& operator=(const AddressSpaceCap&) = delete;

private:
    rlimit saved_{};
    bool active_ = false;
};
#endif

}  // namespace

// ---- Writing ---------------------------------------------------------------------

TEST(ProjectFile, EntriesOfAFullSheetInFileOrder)
{
    // Compared as spaced hex so that a failure shows readable bytes.
    EXPECT_EQ(written(fullSheet()).toHex(' '), fullFile().toHex(' '));
}

TEST(ProjectFile, FullSheetSavedAndOpenedAgainIsTheSame)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString first = dir.filePath("first.HXS");
    const QString second = dir.filePath("second.HXS");

    const SheetData sheet = fullSheet();
    ASSERT_TRUE(saveProjectFile(first, sheet));
    SheetData opened;
    const ProjectFileResult result = openProjectFile(first, opened);
    ASSERT_TRUE(result) << result.message.toStdString();
    ASSERT_TRUE(saveProjectFile(second, opened));

    // The second file is written from what was read out of the first, so any stored field lost or
    // altered on the way would change its bytes.
    EXPECT_EQ(contents(second), contents(first));
    SheetData expected = sheet;
    // Opening sets hasSheet although the saved sheet had it at 0; this is the one expected
    // difference.
    expected.hasSheet = 1;
    EXPECT_TRUE(sameFields(expected, opened));
}

TEST(ProjectFile, SizesOfEmptyAndInitialSheets)
{
    struct Case {
        const char* name;
        SheetData sheet;
        qsizetype size;
        QByteArray start;
    };
    // Each of the two default medium names is one character of two GBK bytes, cb ae, hence 243
    // instead of 239. Its first entry is 02 cb ae, and the five empty texts after it are zero
    // bytes.
    const Case cases[] = {
        {"all texts empty", emptyTexts(), 239, QByteArray::fromHex("00000000000000")},
        {"the view's initial records", SheetData{}, 243, QByteArray::fromHex("02cbae0000000000")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray bytes = written(c.sheet);
        EXPECT_EQ(bytes.size(), c.size);
        EXPECT_TRUE(bytes.startsWith(c.start)) << bytes.left(12).toHex(' ').toStdString();
    }
}

TEST(ProjectFile, TextLengthPrefixes)
{
    std::string water;
    // One such character takes three bytes in UTF-8 and two in GBK: 381 bytes in memory, 254 in
    // the file. The prefix counts the latter.
    for (int i = 0; i < 127; ++i)
        water += "水";
    struct Case {
        const char* name;
        std::string text;
        QByteArray prefix;
    };
    // Up to 254 the length fits one byte. From 255 to 0xFFFD it is ff and two bytes. From 0xFFFE
    // on it is ff ff ff and four bytes, because ff fe ff is the marker of a UTF-16 text, which the
    // reader refuses.
    const Case cases[] = {
        {"empty", "", QByteArray::fromHex("00")},
        {"254 bytes", std::string(254, 'x'), QByteArray::fromHex("fe")},
        {"254 bytes of GBK are 127 characters", water, QByteArray::fromHex("fe")},
        {"255 bytes", std::string(255, 'x'), QByteArray::fromHex("ffff00")},
        {"0xFFFD bytes", std::string(0xFFFD, 'x'), QByteArray::fromHex("fffdff")},
        {"0xFFFE bytes", std::string(0xFFFE, 'x'), QByteArray::fromHex("ffffff" "feff0000")},
        {"70000 bytes", std::string(70000, 'x'), QByteArray::fromHex("ffffff" "70110100")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SheetData sheet = emptyTexts();
        sheet.sheetCase.remarks = c.text;
        const QByteArray bytes = written(sheet);
        EXPECT_EQ(bytes.mid(kRemarksInEmptyFile, c.prefix.size()).toHex(), c.prefix.toHex());
        // The remarks are the last entry, so nothing follows the text: 70000 bytes give 238 + 7 +
        // 70000 = 70245.
        EXPECT_EQ(bytes.size(), kRemarksInEmptyFile + c.prefix.size() + utf8ToGbk(c.text)->size());

        SheetData opened;
        ASSERT_TRUE(readProjectFile(bytes, opened));
        EXPECT_EQ(opened.sheetCase.remarks, c.text);
    }
}

TEST(ProjectFile, NumbersKeepTheirBits)
{
    const std::uint32_t patterns[] = {
        0x3F800000,  // 1
        0x80000000,  // negative zero
        0x7FC00001,  // quiet NaN with a payload
        0xFFC12345,  // negative quiet NaN with a payload
        0x7F800001,  // signalling NaN
        0xFF800000,  // negative infinity
        0x00000001,  // smallest subnormal
    };
    for (const std::uint32_t bits : patterns) {
        SCOPED_TRACE(bits);
        SheetData sheet = emptyTexts();
        sheet.sheetCase.heatBalance.flow1 = std::bit_cast<float>(bits);
        const QByteArray bytes = written(sheet);
        // Entry 8 is the flow set above and starts right after the seven empty texts, at byte 7.
        EXPECT_EQ(bytes.mid(offsetInEmptyFile(8), 4).toHex(), littleEndian(bits, 4).toHex());

        SheetData opened;
        ASSERT_TRUE(readProjectFile(bytes, opened));
        // Compared as integers, because a NaN is not equal to itself as a float.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(opened.sheetCase.heatBalance.flow1), bits);
    }
}

TEST(ProjectFile, TextGbkCannotHoldRefusesTheSave)
{
    struct Case {
        const char* label;
        std::function<void(SheetData&)> set;
    };
    // Each case spoils one text of an otherwise good sheet, and the label is the name the message
    // must give that field.
    const Case cases[] = {
        {"备注", [](SheetData& d) { d.sheetCase.remarks = "见图 \xF0\x9F\x98\x80"; }},
        {"回路一介质", [](SheetData& d) { d.sheetBalance.mediumName1 = "水\xF0\x9F\x92\xA7"; }},
        {"日期", [](SheetData& d) { d.dateText = "2024\xE2\x80\x8B-1-1"; }},  // zero-width space
        {"型号", [](SheetData& d) { d.sheetCase.designation = "BR\xFF"; }},  // not even UTF-8
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("kept.HXS");
    const QByteArray before = written(fullSheet());
    // A good file is in place first, so that a save which truncated it before finding the bad text
    // would be noticed.
    store(path, before);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        SheetData sheet = fullSheet();
        c.set(sheet);
        const QString expected = u(kProjectTextNotGbk).arg(u(c.label));

        // The conversion is tried alone and then through the save; both must give the same
        // message.
        const ProjectFileBytes bytes = writeProjectFile(sheet);
        EXPECT_FALSE(bytes);
        EXPECT_EQ(bytes.message, expected);

        const ProjectFileResult saved = saveProjectFile(path, sheet);
        EXPECT_FALSE(saved);
        EXPECT_EQ(saved.message, expected);
        EXPECT_EQ(contents(path), before) << "a refused save leaves the file as it was";
    }
}

TEST(ProjectFile, SaveReplacesAnExistingFileWhole)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("project.HXS");
    // The old file is longer than the 243 bytes that replace it, so any leftover tail would show
    // in the comparison.
    store(path, QByteArray(5000, '#'));

    const ProjectFileResult saved = saveProjectFile(path, SheetData{});
    ASSERT_TRUE(saved) << saved.message.toStdString();
    EXPECT_EQ(contents(path), written(SheetData{}));
    // Hidden entries are listed too, since temporary files can be hidden ones.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"project.HXS"})
        << "no temporary file is left behind";
}

TEST(ProjectFile, FailedSaveLeavesNoFileAndSaysWhy)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.filePath("no such folder");
    const QString path = folder + "/project.HXS";

    const ProjectFileResult saved = saveProjectFile(path, fullSheet());
    EXPECT_FALSE(saved);
    // With an empty reason the template gives just the fixed beginning, as the system's own
    // wording differs between platforms.
    const QString withoutReason = u(kProjectCannotSave).arg(QDir::toNativeSeparators(path), QString());
    EXPECT_TRUE(saved.message.startsWith(withoutReason)) << saved.message.toStdString();
    EXPECT_GT(saved.message.size(), withoutReason.size()) << "the system's reason follows the path";
    EXPECT_FALSE(QFileInfo::exists(path));
    // The save must not create the missing folder.
    EXPECT_FALSE(QFileInfo::exists(folder));
}

// ---- Reading ---------------------------------------------------------------------

TEST(ProjectFile, OpeningReplacesTheStoredFieldsAndKeepsTheOthers)
{
    SheetData target = otherSheet();
    // These fields have no entry in the file. They get values that differ from the defaults, so
    // that resetting them would be noticed as well.
    target.sheetBalance.allowedPressureDrop1 = 70;
    target.sheetBalance.allowedPressureDrop2 = 80;
    target.sheetCase.modelName = "BR0.3";
    target.sheetCase.margin = 15;
    target.sheetBalance.lmtd = 9;
    ASSERT_EQ(target.hasSheet, 0);

    const ProjectFileResult result = readProjectFile(fullFile(), target);
    ASSERT_TRUE(result) << result.message.toStdString();
    EXPECT_EQ(target.hasSheet, 1);
    // Writing the sheet again covers all stored fields at once; the checks below are for the
    // fields that are not stored.
    EXPECT_EQ(written(target), fullFile()) << "every stored field comes from the file";
    EXPECT_EQ(target.sheetCase.designUnit, "某设计院");
    EXPECT_EQ(target.sheetBalance.allowedPressureDrop1, 70);
    EXPECT_EQ(target.sheetBalance.allowedPressureDrop2, 80);
    EXPECT_EQ(target.sheetCase.modelName, "BR0.3");
    EXPECT_EQ(target.sheetCase.margin, 15);
    EXPECT_EQ(target.sheetBalance.lmtd, 9);
}

TEST(ProjectFile, RepeatedEntriesTheLaterOneStands)
{
    struct Case {
        int first;
        int later;
        std::function<float(const SheetData&)> field;
    };
    // Pairs of entries that hold one field. The offsets need not be neighbours: entry 35 is at
    // byte 115, entry 50 at 172.
    const Case cases[] = {
        {35, 50, [](const SheetData& d) { return d.sheetCase.pressureDrop1; }},
        {36, 51, [](const SheetData& d) { return d.sheetCase.pressureDrop2; }},
        {37, 38, [](const SheetData& d) { return d.sheetBalance.workingPressure1; }},
        {39, 40, [](const SheetData& d) { return d.sheetBalance.workingPressure2; }},
        {41, 42, [](const SheetData& d) { return d.sheetCase.gasketAllowedTemperature; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        QByteArray bytes = written(emptyTexts());
        // The two entries get different numbers, which the writer would not do itself, so the
        // result tells which one was kept.
        bytes.replace(offsetInEmptyFile(c.first), 4, numberBytes(1.5f));
        bytes.replace(offsetInEmptyFile(c.later), 4, numberBytes(2.5f));
        // Four bytes were exchanged for four, so the later offsets still hold.
        ASSERT_EQ(bytes.size(), 239);
        SheetData opened;
        ASSERT_TRUE(readProjectFile(bytes, opened));
        EXPECT_EQ(c.field(opened), 2.5f);
    }
}

TEST(ProjectFile, BytesAfterTheLastEntryAreIgnored)
{
    const QByteArray bytes = fullFile() + QByteArray::fromHex("00ff0102") + "trailing";
    SheetData opened;
    const ProjectFileResult result = readProjectFile(bytes, opened);
    ASSERT_TRUE(result) << result.message.toStdString();
    EXPECT_EQ(written(opened), fullFile());
}

TEST(ProjectFile, AFileIsReadOnlyAsFarAsItsBound)
{
    // The longest remarks the bound allows are saved and read again from a
    // device; one byte more is refused by the save, naming the field.
    const qsizetype longest = kLongestProjectFile - kRemarksInEmptyFile - kProjectEntryCount * 7;
    SheetData sheet = emptyTexts();
    // The length leaves room for the entries before the remarks and seven bytes for each entry, as
    // many as the longest length prefix takes.
    sheet.sheetCase.remarks = std::string(static_cast<std::size_t>(longest), 'x');
    const ProjectFileBytes fits = writeProjectFile(sheet);
    ASSERT_TRUE(fits) << fits.message.toStdString();
    // A further mebibyte follows the entries, so a reader that takes the whole device would end at
    // a different position.
    QByteArray bytes = *fits.bytes + QByteArray(1 << 20, '\0');
    QBuffer device(&bytes);
    ASSERT_TRUE(device.open(QIODevice::ReadOnly));
    SheetData opened;
    ASSERT_TRUE(readProjectFile(device, opened));
    EXPECT_EQ(opened.sheetCase.remarks, sheet.sheetCase.remarks);
    // The size is rounded up to a multiple of 64 KiB: 65537 bytes would give a position of 131072.
    EXPECT_EQ(device.pos(), (fits.bytes->size() + 0xFFFF) / 0x10000 * 0x10000)
        << "read as far as the entries need, in chunks";
    sheet.sheetCase.remarks += 'x';
    const ProjectFileBytes refused = writeProjectFile(sheet);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.message, u("备注过长，无法保存"));

    // A length prefix that reaches past the bound on a stream that goes on.
    QByteArray endless = written(emptyTexts()).left(kRemarksInEmptyFile) + QByteArray::fromHex("ffffff" "ffffff7f") +
                         QByteArray(kLongestProjectFile, 'x');
    // The length prefix claims 0x7FFFFFFF bytes, and the stream holds more than the bound allows,
    // so the bound is met before the end of the data.
    QBuffer stream(&endless);
    ASSERT_TRUE(stream.open(QIODevice::ReadOnly));
    SheetData target;
    const ProjectFileResult tooLarge = readProjectFile(stream, target);
    ASSERT_FALSE(tooLarge);
    EXPECT_EQ(tooLarge.message, u("项目文件已损坏，无法打开（第68项“备注”的文字长度超出项目文件的长度上限）"));
    // The refusal must come without reading beyond the bound.
    EXPECT_LE(stream.pos(), kLongestProjectFile);
}

TEST(ProjectFile, EveryTruncationIsRefusedAndTheSheetStaysAsItWas)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("cut.HXS");
    const QByteArray whole = fullFile();
    // Each length from nothing to one byte short of the whole is tried, so the cut falls at every
    // place within numbers, prefixes and texts.
    for (qsizetype length = 0; length < whole.size(); ++length) {
        SCOPED_TRACE(length);
        store(path, whole.first(length));
        SheetData target = otherSheet();
        const ProjectFileResult result = openProjectFile(path, target);
        EXPECT_FALSE(result);
        EXPECT_TRUE(result.message.startsWith(u("项目文件已损坏或不完整，无法打开"))) << result.message.toStdString();
        EXPECT_TRUE(sameFields(otherSheet(), target));
    }

    // The message names the entry where the file gave out. The last text,
    // "文字68", takes 7 bytes; the number before it 4.
    struct Cut {
        qsizetype length;
        const char* message;
        int entry;
        const char* label;
    };
    // Nine bytes from the end is the middle of number 67, and seven is just before the prefix of
    // text 68. One byte short leaves five of its six bytes, so there the length is readable but
    // the text is not complete.
    const Cut cuts[] = {
        {0, kProjectEndsEarly, 1, "回路一介质"},
        {1, kProjectTextPastEnd, 1, "回路一介质"},
        {whole.size() - 9, kProjectEndsEarly, 67, "回路二接口直径"},
        {whole.size() - 7, kProjectEndsEarly, 68, "备注"},
        {whole.size() - 1, kProjectTextPastEnd, 68, "备注"},
    };
    for (const Cut& c : cuts) {
        SCOPED_TRACE(c.length);
        SheetData target;
        // The first arg fills the entry number and the second the label.
        EXPECT_EQ(readProjectFile(whole.first(c.length), target).message, u(c.message).arg(c.entry).arg(u(c.label)));
    }
}

TEST(ProjectFile, DamagedTextLengthsAreRefused)
{
    struct Case {
        const char* name;
        QByteArray remarks;  // entry 68 as the file holds it
        const char* message;
    };
    // The first three claim 5, 256 and 70000 bytes where three follow. The next two end within the
    // length itself, which is reported as an early end and not as a text that is too long.
    const Case cases[] = {
        {"1-byte length beyond the end", QByteArray::fromHex("05" "616263"), kProjectTextPastEnd},
        {"16-bit length beyond the end", QByteArray::fromHex("ff0001" "616263"), kProjectTextPastEnd},
        {"32-bit length beyond the end", QByteArray::fromHex("ffffff" "70110100" "616263"), kProjectTextPastEnd},
        {"16-bit length cut short", QByteArray::fromHex("ff00"), kProjectEndsEarly},
        {"32-bit length cut short", QByteArray::fromHex("ffffff" "7011"), kProjectEndsEarly},
        {"UTF-16 text marker", QByteArray::fromHex("fffeff" "03" "610062006300"), kProjectTextBadPrefix},
    };
    // The head stops just before the remarks, so the bytes of each case become entry 68.
    const QByteArray head = written(emptyTexts()).first(kRemarksInEmptyFile);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SheetData target = otherSheet();
        const ProjectFileResult result = readProjectFile(head + c.remarks, target);
        EXPECT_FALSE(result);
        EXPECT_EQ(result.message, u(c.message).arg(68).arg(u("备注")));
        EXPECT_TRUE(sameFields(otherSheet(), target));
    }
}

TEST(ProjectFile, LengthClaimingFourGigabytesIsRefusedBeforeAnythingIsTaken)
{
    const QByteArray bytes =
        written(emptyTexts()).first(kRemarksInEmptyFile) + QByteArray::fromHex("ffffff" "f0ffffff") + "abc";
    SheetData target = otherSheet();
    // Declared outside the block so that the checks, which allocate memory themselves, run after
    // the cap is lifted.
    ProjectFileResult result;
    {
#if defined(__linux__)
        // With half a gigabyte of room, taking 4 GiB for the text would fail.
        const AddressSpaceCap cap(std::uint64_t{512} << 20);
#endif
        // The claimed length is 0xFFFFFFF0, 16 bytes short of 4 GiB, with three bytes behind it.
        // The reader has to compare it with what is left before it reserves room.
        result = readProjectFile(bytes, target);
    }
    EXPECT_FALSE(result);
    EXPECT_EQ(result.message, u(kProjectTextPastEnd).arg(68).arg(u("备注")));
    EXPECT_TRUE(sameFields(otherSheet(), target));
}

TEST(ProjectFile, TextThatIsNotGbkIsRefusedNamingTheEntry)
{
    struct Case {
        int entry;
        const char* label;
        qsizetype offset;  // of the entry in a file whose texts are all empty
        QByteArray text;   // as the file holds it
    };
    const Case cases[] = {
        {1, "回路一介质", 0, QByteArray::fromHex("02" "8120")},  // no such second byte
        {5, "日期", 4, QByteArray::fromHex("03" "3230cb")},      // a first byte at the end
        {44, "型号", 151, QByteArray::fromHex("02" "817f")},     // nor this one
        {68, "备注", kRemarksInEmptyFile, QByteArray::fromHex("04" "cbaefeff")},  // nor this one
    };
    const QByteArray empty = written(emptyTexts());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        // Makes sure the offset points to the zero length byte of an empty text before it is
        // replaced.
        ASSERT_EQ(empty.at(c.offset), '\0');
        QByteArray bytes = empty;
        // One byte gives way to a prefix and its text: for entry 5 the zero becomes 03 32 30 cb, a
        // text of three bytes whose last starts a character that never ends. Later entries move,
        // which does no harm because the reader goes from entry to entry.
        bytes.replace(c.offset, 1, c.text);
        SheetData target = otherSheet();
        const ProjectFileResult result = readProjectFile(bytes, target);
        EXPECT_FALSE(result);
        EXPECT_EQ(result.message, u(kProjectTextNotValidGbk).arg(c.entry).arg(u(c.label)));
        EXPECT_TRUE(sameFields(otherSheet(), target));
    }
}

TEST(ProjectFile, OpeningAMissingFileSaysWhy)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("missing.HXS");
    SheetData target = otherSheet();
    const ProjectFileResult result = openProjectFile(path, target);
    EXPECT_FALSE(result);
    const QString withoutReason = u(kProjectCannotOpen).arg(QDir::toNativeSeparators(path), QString());
    EXPECT_TRUE(result.message.startsWith(withoutReason)) << result.message.toStdString();
    // A longer message than the fixed beginning means that the system's reason was added.
    EXPECT_GT(result.message.size(), withoutReason.size());
    EXPECT_TRUE(sameFields(otherSheet(), target));
}
