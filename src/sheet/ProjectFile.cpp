#include "sheet/ProjectFile.h"

#include "sheet/Gbk.h"
#include "sheet/Language.h"
#include "sheet/WholeFile.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <string>
#include <type_traits>
#include <variant>

namespace kordel::sheet {

namespace {

// ---- The entries of the file ---------------------------------------------------

// Where an entry's value lives in the sheet data, for writing and for reading.
template <class T>
struct Field {
    const T& (*of)(const SheetData&);
    T& (*in)(SheetData&);
};

using NumberField = Field<float>;
using TextField = Field<std::string>;

struct Entry {
    int number;         // 1..68, its place in the file
    const char* label;  // the field as the sheet names it, for messages
    std::variant<NumberField, TextField> field;
};

// The field at the end of a chain of members, as in
// sheetCase.heatBalance.flow1: number<sheetCase, &S::heatBalance, &B::flow1>().
template <class T, auto... Path>
constexpr Field<T> at()
{
    return {[](const SheetData& d) -> const T& { return (d .* ... .* Path); },
            [](SheetData& d) -> T& { return (d .* ... .* Path); }};
}

template <auto... Path>
constexpr NumberField number()
{
    return at<float, Path...>();
}

template <auto... Path>
constexpr TextField text()
{
    return at<std::string, Path...>();
}

using B = HeatBalanceCase;
using S = SelectionCase;
constexpr auto sheetBalance = &SheetData::sheetBalance;
constexpr auto sheetCase = &SheetData::sheetCase;
constexpr auto dateText = &SheetData::dateText;

// The file, entry by entry. Entries 35/50, 36/51, 37/38, 39/40 and 41/42
// hold the same field twice: the writer writes it each time, the reader reads
// both into it, so the later one stands.
constexpr std::array<Entry, kProjectEntryCount> kEntries{{
    {1, "回路一介质", text<sheetBalance, &B::mediumName1>()},
    {2, "用户", text<sheetCase, &S::customer>()},
    {3, "项目", text<sheetCase, &S::project>()},
    {4, "编号", text<sheetCase, &S::documentNumber>()},
    {5, "日期", text<dateText>()},
    {6, "设计人", text<sheetCase, &S::designer>()},
    {7, "回路二介质", text<sheetBalance, &B::mediumName2>()},
    {8, "回路一总流量", number<sheetCase, &S::heatBalance, &B::flow1>()},
    {9, "回路二总流量", number<sheetCase, &S::heatBalance, &B::flow2>()},
    {10, "回路一单台流量", number<sheetCase, &S::massFlowPerUnit1>()},
    {11, "回路二单台流量", number<sheetCase, &S::massFlowPerUnit2>()},
    {12, "回路一进口温度", number<sheetBalance, &B::inletTemp1>()},
    {13, "回路二进口温度", number<sheetBalance, &B::inletTemp2>()},
    {14, "回路一出口温度", number<sheetBalance, &B::outletTemp1>()},
    {15, "回路二出口温度", number<sheetBalance, &B::outletTemp2>()},
    {16, "回路一液相密度", number<sheetBalance, &B::liquidDensity1>()},
    {17, "回路一气相密度", number<sheetBalance, &B::gasDensity1>()},
    {18, "回路二液相密度", number<sheetBalance, &B::liquidDensity2>()},
    {19, "回路二气相密度", number<sheetBalance, &B::gasDensity2>()},
    {20, "回路一液相比热", number<sheetBalance, &B::liquidSpecificHeat1>()},
    {21, "回路一气相比热", number<sheetBalance, &B::gasSpecificHeat1>()},
    {22, "回路二液相比热", number<sheetBalance, &B::liquidSpecificHeat2>()},
    {23, "回路二气相比热", number<sheetBalance, &B::gasSpecificHeat2>()},
    {24, "回路一液相导热系数", number<sheetBalance, &B::liquidConductivity1>()},
    {25, "回路一气相导热系数", number<sheetBalance, &B::gasConductivity1>()},
    {26, "回路二液相导热系数", number<sheetBalance, &B::liquidConductivity2>()},
    {27, "回路二气相导热系数", number<sheetBalance, &B::gasConductivity2>()},
    {28, "回路一液相动力粘度", number<sheetBalance, &B::liquidViscosity1>()},
    {29, "回路一气相动力粘度", number<sheetBalance, &B::gasViscosity1>()},
    {30, "回路二液相动力粘度", number<sheetBalance, &B::liquidViscosity2>()},
    {31, "回路二气相动力粘度", number<sheetBalance, &B::gasViscosity2>()},
    {32, "回路一污垢系数", number<sheetBalance, &B::foulingFactor1>()},
    {33, "回路二污垢系数", number<sheetBalance, &B::foulingFactor2>()},
    {34, "回路一汽化潜热", number<sheetBalance, &B::latentHeat1>()},
    {35, "回路一压力降", number<sheetCase, &S::pressureDrop1>()},
    {36, "回路二压力降", number<sheetCase, &S::pressureDrop2>()},
    {37, "回路一设计压力", number<sheetBalance, &B::workingPressure1>()},
    {38, "回路一设计压力", number<sheetBalance, &B::workingPressure1>()},
    {39, "回路二设计压力", number<sheetBalance, &B::workingPressure2>()},
    {40, "回路二设计压力", number<sheetBalance, &B::workingPressure2>()},
    {41, "设计温度", number<sheetCase, &S::gasketAllowedTemperature>()},
    {42, "设计温度", number<sheetCase, &S::gasketAllowedTemperature>()},
    {43, "总热负荷", number<sheetBalance, &B::heatLoad>()},
    {44, "型号", text<sheetCase, &S::designation>()},
    {45, "提供面积", number<sheetCase, &S::exchangeArea>()},
    {46, "并联台数", number<sheetBalance, &B::unitsInParallel>()},
    {47, "串联台数", number<sheetBalance, &B::unitsInSeries>()},
    {48, "回路一流程", number<sheetCase, &S::passes1>()},
    {49, "回路二流程", number<sheetCase, &S::passes2>()},
    {50, "回路一压力降", number<sheetCase, &S::pressureDrop1>()},
    {51, "回路二压力降", number<sheetCase, &S::pressureDrop2>()},
    {52, "回路一板间流速", number<sheetCase, &S::channelVelocity1>()},
    {53, "回路二板间流速", number<sheetCase, &S::channelVelocity2>()},
    {54, "回路一管中流速", number<sheetCase, &S::portVelocity1>()},
    {55, "回路二管中流速", number<sheetCase, &S::portVelocity2>()},
    {56, "单板面积", number<sheetCase, &S::singlePlateArea>()},
    {57, "中板片数", number<sheetCase, &S::plateCountMedium>()},
    {58, "高板片数", number<sheetCase, &S::plateCountHigh>()},
    {59, "低板片数", number<sheetCase, &S::plateCountLow>()},
    {60, "板片厚度", number<sheetCase, &S::plateThickness>()},
    {61, "洁净传热系数", number<sheetCase, &S::kClean>()},
    {62, "污垢传热系数", number<sheetCase, &S::kFouled>()},
    {63, "对数平均温差(修正)", number<sheetCase, &S::lmtd>()},
    {64, "板片材料", text<sheetCase, &S::plateMaterial>()},
    {65, "垫片材料", text<sheetCase, &S::gasketMaterial>()},
    {66, "回路一接口直径", number<sheetCase, &S::portDiameter1>()},
    {67, "回路二接口直径", number<sheetCase, &S::portDiameter2>()},
    {68, "备注", text<sheetCase, &S::remarks>()},
}};

static_assert(
    [] {
        for (std::size_t i = 0; i < kEntries.size(); ++i)
            if (kEntries[i].number != static_cast<int>(i) + 1)
                return false;
        return true;
    }(),
    "the entries stand in file order, numbered from 1");

// ---- Encodings ---------------------------------------------------------------

// Length prefixes of the archive's texts.
constexpr std::uint32_t kWordFollows = 0xFF;       // one byte: a 16-bit length follows
constexpr std::uint32_t kWideTextMarker = 0xFFFE;  // 16 bits: a UTF-16 text, never in this file
constexpr std::uint32_t kDwordFollows = 0xFFFF;    // 16 bits: a 32-bit length follows
constexpr std::uint32_t kLongestText = 0xFFFFFFFE;

void appendLittleEndian(QByteArray& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.append(static_cast<char>((value >> (8 * i)) & 0xFF));
}

void appendNumber(QByteArray& out, float value)
{
    appendLittleEndian(out, std::bit_cast<std::uint32_t>(value), 4);
}

void appendText(QByteArray& out, const QByteArray& gbk)
{
    const auto length = static_cast<std::uint32_t>(gbk.size());
    if (length < kWordFollows) {
        appendLittleEndian(out, length, 1);
    } else if (length < kWideTextMarker) {
        appendLittleEndian(out, kWordFollows, 1);
        appendLittleEndian(out, length, 2);
    } else {
        appendLittleEndian(out, kWordFollows, 1);
        appendLittleEndian(out, kDwordFollows, 2);
        appendLittleEndian(out, length, 4);
    }
    out.append(gbk);
}

// The bytes of a file, read from the front. Nothing is taken beyond the end.
// Over a device the bytes are read as the entries need them, never more than
// kLongestProjectFile in all: whatever follows the last entry stays unread,
// and a damaged length prefix cannot make the reader take gigabytes.
class Reader {
public:
    explicit Reader(QByteArrayView bytes)
        : bytes_(QByteArray::fromRawData(bytes.data(), bytes.size())), limit_(bytes.size())
    {
    }
    explicit Reader(QIODevice& device) : device_(&device), limit_(kLongestProjectFile) {}

    qsizetype remaining() const { return bytes_.size() - position_; }

    // Makes count bytes available if the source holds them within the limit.
    void want(std::uint64_t count)
    {
        constexpr qsizetype kChunk = 1 << 16;
        while (device_ && !ended_ && static_cast<std::uint64_t>(remaining()) < count && bytes_.size() < limit_) {
            const qsizetype before = bytes_.size();
            const qsizetype chunk = std::min<qsizetype>(kChunk, limit_ - before);
            bytes_.resize(before + chunk);
            const qint64 got = device_->read(bytes_.data() + before, chunk);
            bytes_.resize(before + std::max<qint64>(got, 0));
            if (got <= 0)
                ended_ = true;
        }
    }

    // The source goes on past what the limit lets the reader take.
    bool atLimit() const { return device_ && !ended_ && bytes_.size() >= limit_; }

    std::optional<std::uint32_t> littleEndian(int count)
    {
        want(static_cast<std::uint64_t>(count));
        if (remaining() < count)
            return std::nullopt;
        std::uint32_t value = 0;
        for (int i = 0; i < count; ++i)
            value |= std::uint32_t{static_cast<unsigned char>(bytes_[position_ + i])} << (8 * i);
        position_ += count;
        return value;
    }

    QByteArrayView take(qsizetype count)
    {
        const QByteArrayView part = QByteArrayView(bytes_).sliced(position_, count);
        position_ += count;
        return part;
    }

private:
    QIODevice* device_ = nullptr;
    QByteArray bytes_;
    qsizetype position_ = 0;
    qsizetype limit_;
    bool ended_ = false;
};

enum class Fault { None, EndsEarly, TextPastEnd, TextTooLarge, TextBadPrefix, TextNotGbk };

Fault readNumber(Reader& in, float& into)
{
    const auto bits = in.littleEndian(4);
    if (!bits)
        return Fault::EndsEarly;
    into = std::bit_cast<float>(*bits);
    return Fault::None;
}

Fault readText(Reader& in, std::string& into)
{
    auto length = in.littleEndian(1);
    if (length && *length == kWordFollows) {
        length = in.littleEndian(2);
        if (length && *length == kWideTextMarker)
            return Fault::TextBadPrefix;
        if (length && *length == kDwordFollows)
            length = in.littleEndian(4);
    }
    if (!length)
        return Fault::EndsEarly;
    // Against what the file still holds before anything is taken: a damaged
    // prefix may claim up to 4 GiB.
    in.want(*length);
    if (*length > static_cast<std::uint64_t>(in.remaining()))
        return in.atLimit() ? Fault::TextTooLarge : Fault::TextPastEnd;
    const QByteArrayView gbk = in.take(static_cast<qsizetype>(*length));
    auto utf8 = gbkToUtf8(QByteArray::fromRawData(gbk.data(), gbk.size()));
    if (!utf8)
        return Fault::TextNotGbk;
    into = std::move(*utf8);
    return Fault::None;
}

QString faultMessage(Fault fault, const Entry& entry)
{
    const char* text = kProjectEndsEarly;
    switch (fault) {
    case Fault::None:
    case Fault::EndsEarly: break;
    case Fault::TextPastEnd: text = kProjectTextPastEnd; break;
    case Fault::TextTooLarge: text = kProjectTooLarge; break;
    case Fault::TextBadPrefix: text = kProjectTextBadPrefix; break;
    case Fault::TextNotGbk: text = kProjectTextNotValidGbk; break;
    }
    return engineText(text).arg(entry.number).arg(engineText(entry.label));
}

QString pathMessage(const char* text, const QString& path, const QString& reason)
{
    return engineText(text).arg(QDir::toNativeSeparators(path), reason);
}

}  // namespace

ProjectFileBytes writeProjectFile(const SheetData& sheet)
{
    QByteArray file;
    // The reader takes at most kLongestProjectFile bytes: a text that would
    // make the file longer (with room for the longest rest of entries, seven
    // bytes each) is refused, so that every file saved opens again.
    for (const Entry& entry : kEntries) {
        if (const auto* numberField = std::get_if<NumberField>(&entry.field)) {
            appendNumber(file, numberField->of(sheet));
            continue;
        }
        const std::string& text = std::get<TextField>(entry.field).of(sheet);
        const auto gbk = utf8ToGbk(text);
        if (!gbk)
            return {std::nullopt, engineText(kProjectTextNotGbk).arg(engineText(entry.label))};
        if (static_cast<std::uint64_t>(gbk->size()) > kLongestText ||
            file.size() + gbk->size() + kProjectEntryCount * 7 > kLongestProjectFile)
            return {std::nullopt, engineText(kProjectTextTooLong).arg(engineText(entry.label))};
        appendText(file, *gbk);
    }
    return {std::move(file), {}};
}

ProjectFileResult saveProjectFile(const QString& path, const SheetData& sheet)
{
    const ProjectFileBytes file = writeProjectFile(sheet);
    if (!file)
        return {false, file.message};
    // Not written in place: a failure before the rename discards the
    // temporary file and leaves the target untouched.
    if (const auto reason = writeWholeFile(path, *file.bytes))
        return {false, pathMessage(kProjectCannotSave, path, *reason)};
    return {true, {}};
}

namespace {

ProjectFileResult readEntries(Reader& in, SheetData& into)
{
    // Read into a copy: into changes only when the whole file was read.
    SheetData loaded = into;
    for (const Entry& entry : kEntries) {
        const Fault fault = std::visit([&](const auto& field) {
            if constexpr (std::is_same_v<std::decay_t<decltype(field)>, NumberField>)
                return readNumber(in, field.in(loaded));
            else
                return readText(in, field.in(loaded));
        }, entry.field);
        if (fault != Fault::None)
            return {false, faultMessage(fault, entry)};
    }
    loaded.hasSheet = 1;
    into = std::move(loaded);
    return {true, {}};
}

}  // namespace

ProjectFileResult readProjectFile(QByteArrayView bytes, SheetData& into)
{
    Reader in(bytes);
    return readEntries(in, into);
}

ProjectFileResult readProjectFile(QIODevice& device, SheetData& into)
{
    Reader in(device);
    return readEntries(in, into);
}

ProjectFileResult openProjectFile(const QString& path, SheetData& into)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {false, pathMessage(kProjectCannotOpen, path, file.errorString())};
    const ProjectFileResult r = readProjectFile(file, into);
    if (file.error() != QFileDevice::NoError)
        return {false, pathMessage(kProjectCannotOpen, path, file.errorString())};
    return r;
}

}  // namespace kordel::sheet
