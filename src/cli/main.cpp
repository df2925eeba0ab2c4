// kordel-cli: runs Kordel's engine without windows and prints JSON.
#include "cli/Batch.h"
#include "cli/BatchRun.h"
#include "cli/Catalogue.h"
#include "cli/Cli.h"
#include "cli/Duty.h"
#include "cli/RecordJson.h"
#include "data/DatabaseCopy.h"
#include "data/DataSource.h"
#include "data/ShippedFiles.h"
#include "data/SqlReferenceData.h"
#include "sheet/Language.h"
#include "selection/CheckProfile.h"
#include "sheet/ProfileRenderer.h"
#include "sheet/ProjectFile.h"
#include "sheet/SheetExport.h"
#include "sheet/SheetTemplate.h"
#include "sheet/WholeFile.h"
#include "units/UnitConversion.h"

#include <QFile>
#include <QGuiApplication>
#include <QStringList>

#include <ctime>
#include <memory>
#include <thread>

#if defined(Q_OS_WIN)
#include <io.h>
#else
#include <unistd.h>
#endif

#include <cstdio>
#include <cstring>
#include <exception>
#include <new>
#include <string>
#include <iostream>

using namespace kordel;
using namespace kordel::cli;

namespace {

// Goes to standard output for --help, and to standard error after a failure whose withUsage is
// set.
const char* const kUsage =
    "usage:\n"
    "  kordel-cli catalogue [--database DB]\n"
    "  kordel-cli run DUTY.json [--database DB] [--hxs OUT.HXS] [--pdf OUT.pdf [--pdf-profile]] [--png OUT.png] "
    "[--xls OUT.xls] [--profile OUT.svg|OUT.png] [--profile-json OUT.json] [--lang en|zh]\n"
    "  kordel-cli open FILE.HXS [--pdf OUT.pdf] [--png OUT.png] [--xls OUT.xls] [--lang en|zh]\n"
    "  kordel-cli designs DUTY.json [--database DB]\n"
    "  kordel-cli batch FILE.jsonl [--jobs N] [--database DB]\n"
    "      one duty (as for run, or {\"designs\": DUTY} for a ranking; either with \"name\") a line;\n"
    "      one result a line, in input order, with \"name\" and \"line\"; N workers (default: the cores)\n"
    "  kordel-cli units\n"
    "  kordel-cli convert QUANTITY VALUE FROM TO\n"
    "  kordel-cli database copy --from DB --to DB [--replace]\n"
    "  kordel-cli --version | --help\n"
    "DB: a database file, or postgresql://user@host:port/dbname\n"
    "--profile, --profile-json, --pdf-profile: the temperature profile of the last successful check\n";

// The options of a command, each "--name VALUE".
struct Options {
    // Empty means not given; referenceSource then looks elsewhere.
    QString database;
    // An empty path means that this output was not asked for.
    QString hxs, pdf, png, xls;
    // The language of the rendered sheet (--pdf, --png, --xls); the JSON
    // stays as it is.
    sheet::Language language = sheet::Language::Chinese;
    QString profile, profileJson;
    bool pdfProfile = false;
    QStringList positional;
};

// Sorts the arguments into options and positional ones. An option that exists but is not in
// allowed is reported as unknown, so each command states what it takes. If an option is repeated,
// the last value wins. The number of positional arguments is left to the caller to check.
Options parseOptions(const QStringList& args, QStringList allowed = {"--database"})
{
    Options o;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        // The one option without a value. It has to be tested first, or the next branch would take
        // the following argument as its value.
        if (a == QLatin1String("--pdf-profile") && allowed.contains(a)) {
            o.pdfProfile = true;
        } else if (allowed.contains(a)) {
            if (i + 1 >= args.size())
                throw CliFailure{kExitBadInput, a.toStdString() + " needs a value"};
            const QString value = args[++i];
            // The final else takes whatever name is left as --xls, so a new option in an allowed
            // list needs its own branch before it.
            if (a == QLatin1String("--database"))
                o.database = value;
            else if (a == QLatin1String("--hxs"))
                o.hxs = value;
            else if (a == QLatin1String("--pdf"))
                o.pdf = value;
            else if (a == QLatin1String("--png"))
                o.png = value;
            else if (a == QLatin1String("--lang")) {
                const auto language = sheet::parseLanguage(value);
                if (!language)
                    throw CliFailure{kExitBadInput, "--lang takes en or zh"};
                o.language = *language;
            } else if (a == QLatin1String("--profile"))
                o.profile = value;
            else if (a == QLatin1String("--profile-json"))
                o.profileJson = value;
            else
                o.xls = value;
        } else if (a.startsWith(QLatin1String("--"))) {
            throw CliFailure{kExitBadInput, "unknown option " + a.toStdString()};
        } else {
            o.positional << a;
        }
    }
    return o;
}

// The reference database: --database, else the active source the settings
// name, else the banpian file next to this program (installed: the user's
// copy, else the shipped database, read-only). Nothing is registered and the
// settings are never written.
data::DataSource referenceSource(const Options& o)
{
    // The commands do not catch a ReferenceDataError from here, so it reaches main and ends with
    // kExitDatabase. The database command, which calls fromArgument itself, reports it as bad
    // input instead.
    if (!o.database.isEmpty())
        return data::DataSource::fromArgument(o.database);
    auto settings = data::kordelSettings();
    if (auto named = data::DataSource::activeNamedInSettings(*settings))
        return *named;
    // applicationDirPath needs the application object, which main creates before it calls a
    // command.
    return data::DataSource::embedded(QCoreApplication::applicationDirPath());
}

int catalogue(const QStringList& args)
{
    const Options o = parseOptions(args);
    if (!o.positional.isEmpty())
        throw CliFailure{kExitBadInput, "catalogue takes no arguments besides --database"};
    // Opened only after the arguments have passed, so a usage error never touches the database.
    data::SqlReferenceData data(referenceSource(o));
    std::cout << catalogueJson(data).dump();
    return kExitOk;
}

Json messagesJson(const std::vector<RecordedMessage>& messages)
{
    Json list = Json::array();
    for (const RecordedMessage& m : messages) {
        Json j = Json::object();
        j.set("caption", m.caption);
        j.set("text", m.text);
        // An empty id stands for a text that has no id, and is written as null.
        const std::string id = sheet::messageId(m.text);
        j.set("id", id.empty() ? Json(nullptr) : Json(id));
        list.push(std::move(j));
    }
    return list;
}

// The largest duty file read, and the largest batch file.
constexpr qint64 kLongestDutyFile = qint64{1} << 20;
// 256 << 20 is 268435456 bytes. The messages shift back by 20 to print the bound in MiB, so a
// bound that is not a whole number of MiB would be printed rounded down.
constexpr qint64 kLongestBatchFile = qint64{256} << 20;

// A duty object as the reader takes it, with only the steps this build runs.
Duty dutyOf(const Json& document)
{
    // A DutyError from here is turned into a CliFailure by readDutyFile and into an error line by
    // batchLine.
    Duty duty = readDuty(document);
    // All steps are looked at before any is run, so a duty with one unsupported step is refused as
    // a whole, not stopped halfway.
    for (const std::string& step : duty.steps)
        if (!stepSupported(step))
            throw DutyError{"the step \"" + step + "\" is not available in this version of kordel-cli"};
    return duty;
}

// A ranking designs every model of the company itself.
void requireRankingDuty(const Duty& duty)
{
    // Steps and a model name are refused, not ignored, so that nobody takes the ranking for the
    // result of what they had asked for.
    if (!duty.steps.empty())
        throw DutyError{"a duty for designs names no steps"};
    if (duty.modelName)
        throw DutyError{"a duty for designs names no selection.modelName"};
}

Duty readDutyFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw CliFailure{kExitBadInput, "cannot read the duty file " + path.toStdString() + ": " +
                                            file.errorString().toStdString()};
    // A duty is a few hundred bytes: anything beyond the bound is no duty,
    // and is never read into memory whole.
    const QByteArray bytes = file.read(kLongestDutyFile + 1);
    // Comes before the size test: after a read error the bytes may be cut short and would
    // otherwise be parsed as if they were the whole file.
    if (file.error() != QFileDevice::NoError)
        throw CliFailure{kExitBadInput, "cannot read the duty file " + path.toStdString() + ": " +
                                            file.errorString().toStdString()};
    // The read asked for one byte more than allowed, which tells a full file from one that is too
    // long: 1048576 bytes pass, 1048577 do not.
    if (bytes.size() > kLongestDutyFile)
        throw CliFailure{kExitBadInput, path.toStdString() + ": a duty file holds at most " +
                                            std::to_string(kLongestDutyFile >> 20) + " MiB"};
    try {
        // The view is valid as long as bytes lives, and the parsed document holds its own copies
        // of the text.
        const Json document = Json::parse(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
        return dutyOf(document);
    } catch (const JsonError& e) {
        throw CliFailure{kExitBadInput, path.toStdString() + ": not valid JSON: " + e.what()};
    } catch (const DutyError& e) {
        throw CliFailure{kExitBadInput, path.toStdString() + ": " + e.message};
    }
}

// Where the template stands: beside the program, or in the installed layout.
QString programFolder()
{
    return data::runningProgramFiles().folder;
}

// Rendering needs the "date2" template, and the English sheet the English
// translation: checked before anything is run or printed.
void requireTemplateForRendering(const Options& o)
{
    // --hxs and --profile-json are not in this test because they need neither the template nor a
    // translation.
    const bool sheetOutput = !o.pdf.isEmpty() || !o.png.isEmpty() || !o.xls.isEmpty();
    if (!sheetOutput && o.profile.isEmpty())
        return;
    // A profile diagram alone skips this check but still goes through the language check below.
    if (sheetOutput && sheet::loadSheetTemplate(programFolder()).status != sheet::TemplateStatus::Found)
        throw CliFailure{kExitBadInput, sheet::kTemplateMissingMessage};
    // The sheet and the profile's diagram are drawn in the language asked for.
    if (o.language != sheet::Language::Chinese) {
        // Besides checking, this call puts the language into effect, so it has to come before the
        // output is drawn. The returned list names what is missing and is empty on success.
        const QStringList missing = sheet::installLanguage(o.language, programFolder());
        if (!missing.isEmpty())
            throw CliFailure{kExitBadInput, "the translation " + missing.join(", ").toStdString() + " is missing"};
    }
}

// A file written whole or not at all.
sheet::ExportResult writeWhole(const QString& path, const QByteArray& bytes)
{
    // writeWholeFile returns a reason only on failure, so a filled optional is the error case
    // here.
    if (const auto reason = sheet::writeWholeFile(path, bytes))
        return {false, QStringLiteral("cannot write %1: %2").arg(path, *reason)};
    return {true, {}};
}

// The profile's outputs need a step that checks a pack.
void requireCheckForProfile(const Options& o, const Duty& duty)
{
    // Stands before the early return below, because --pdf-profile without --pdf is refused
    // whatever the duty holds.
    if (o.pdfProfile && o.pdf.isEmpty())
        throw CliFailure{kExitBadInput, "--pdf-profile adds a page to --pdf OUT.pdf"};
    if (o.profile.isEmpty() && o.profileJson.isEmpty() && !o.pdfProfile)
        return;
    // One such step anywhere in the duty is enough. Whether it succeeds is known only after the
    // run, and writeOutputs deals with that.
    for (const std::string& step : duty.steps)
        if (step == "check" || step == "design")
            return;
    throw CliFailure{kExitBadInput, "the temperature profile needs a check or design step in the duty"};
}

// Writes the requested files of the view's sheet data; each whole or not
// at all. Returns the status: 0, or 4 with the first failure on stderr.
int writeOutputs(const Options& o, const SheetData& sheetData, const std::optional<CheckedPack>& checked = {})
{
    int status = kExitOk;
    // Prints only the first failure, which keeps standard error to one line for failed files. The
    // status stays at kExitOutputFile, and the remaining files are still attempted.
    const auto report = [&status](const QString& message) {
        if (status == kExitOk)
            std::cerr << "kordel-cli: " << oneLine(message.toStdString()) << '\n';
        status = kExitOutputFile;
    };
    if (!o.hxs.isEmpty())
        if (const auto r = sheet::saveProjectFile(o.hxs, sheetData); !r)
            report(r.message);
    // Stays as constructed when no checked pack is passed, as open does; the profile outputs below
    // go by profile.valid.
    TemperatureProfile profile;
    QString caption;
    if (checked) {
        profile = CheckedProfile(checked->selection, checked->check);
        caption = sheet::ProfileTexts::caption(checked->selection);
    }
    if (!o.pdf.isEmpty())
        if (const auto r = sheet::exportPdf(sheetData, programFolder(), o.pdf, o.pdfProfile ? &profile : nullptr, caption);
            !r)
            report(r.message);
    if (!o.png.isEmpty())
        if (const auto r = sheet::exportPng(sheetData, programFolder(), o.png); !r)
            report(r.message);
    if (!o.xls.isEmpty())
        if (const auto r = sheet::exportSpreadsheet(sheetData, programFolder(), o.xls); !r)
            report(r.message);
    // A profile that was asked for but does not exist gives a note on standard error and leaves
    // the status as it is. The profile's own files are then not written.
    const bool profileAsked = !o.profile.isEmpty() || !o.profileJson.isEmpty() || o.pdfProfile;
    if (profileAsked && !profile.valid)
        std::cerr << "kordel-cli: no temperature profile: the last selection dialog has no successful check\n";
    if (profile.valid && !o.profile.isEmpty())
        if (const auto r = sheet::exportProfile(profile, caption, o.profile); !r)
            report(r.message);
    if (profile.valid && !o.profileJson.isEmpty())
        if (const auto r = writeWhole(o.profileJson, QByteArray::fromStdString(toJson(profile).dump())); !r)
            report(r.message);
    return status;
}

// What `run` prints of a duty's run.
Json runJson(const RunOutcome& r)
{
    // The keys are always present, with null for a missing stop or selection. batchLine copies
    // these members into its own line, so a key called name or line here would overwrite the one
    // it has set.
    Json out = Json::object();
    out.set("messages", messagesJson(r.messages));
    out.set("stoppedBy", r.stoppedBy ? Json(*r.stoppedBy) : Json(nullptr));
    out.set("balance", toJson(r.balance));
    out.set("selection", r.selection ? toJson(*r.selection) : Json(nullptr));
    out.set("sheet", toJson(r.sheet));
    return out;
}

int run(const QStringList& args)
{
    const Options o = parseOptions(args, {"--database", "--hxs", "--pdf", "--png", "--xls", "--lang", "--profile",
                                          "--profile-json", "--pdf-profile"});
    if (o.positional.size() != 1)
        throw CliFailure{kExitBadInput, "run takes one duty file"};
    // The duty, the template and the profile request are checked before the database is opened, so
    // a bad request ends with nothing run and nothing on standard output.
    const Duty duty = readDutyFile(o.positional[0]);
    requireTemplateForRendering(o);
    requireCheckForProfile(o, duty);
    data::SqlReferenceData data(referenceSource(o));
    // The current time is passed in from here, so the run works from a single moment throughout.
    const RunOutcome r = runDuty(duty, data, static_cast<std::int64_t>(std::time(nullptr)));
    // Printed and flushed before the files are written, so the result is out even if an output
    // file fails afterwards.
    std::cout << runJson(r).dump() << std::flush;
    return writeOutputs(o, r.sheet, r.checked);
}

// The heat balance's refusal of a ranking, as one line.
std::string balanceRefusal(const RankingOutcome& r)
{
    // Takes the last message recorded, with a fixed text when there is none. Meant for a ranking
    // whose balanced is false.
    return r.balanceMessages.empty() ? std::string("the heat balance was refused") : r.balanceMessages.back().text;
}

// What `designs` prints: the ranked designs, or nothing when the balance
// was refused.
Json rankingJson(const RankingOutcome& r)
{
    Json list = Json::array();
    // The empty list alone does not say why. designs adds the reason on standard error, and
    // batchLine adds the messages to its line.
    if (!r.balanced)
        return list;
    for (const RankedDesign& d : r.ranking.designs) {
        Json j = Json::object();
        j.set("modelName", d.modelName);
        j.set("arrangementType", d.arrangementType);
        j.set("plateCountHigh", d.plateCountHigh);
        j.set("plateCountMedium", d.plateCountMedium);
        j.set("plateCountLow", d.plateCountLow);
        j.set("passes1", d.passes1);
        j.set("passes2", d.passes2);
        // The area is optional: null means that there is none, which differs from an area of 0.
        j.set("exchangeArea", d.exchangeArea ? Json(*d.exchangeArea) : Json(nullptr));
        j.set("margin", d.margin);
        j.set("pressureDrop1", d.pressureDrop1);
        j.set("pressureDrop2", d.pressureDrop2);
        j.set("messages", messagesJson(d.messages));
        // Only a refused design has a stopping step here, and that step is always "design".
        j.set("stoppedBy", d.refused ? Json("design") : Json(nullptr));
        // Starts as null and becomes an object only if the design was checked, so readers must
        // test for null before they look for the inner fields.
        Json checked(nullptr);
        if (d.checked) {
            checked = Json::object();
            checked.set("exchangeArea", d.checked->exchangeArea);
            checked.set("requiredArea", d.checked->requiredArea);
            checked.set("margin", d.checked->margin);
            checked.set("pressureDrop1", d.checked->pressureDrop1);
            checked.set("pressureDrop2", d.checked->pressureDrop2);
            checked.set("portVelocity1", d.checked->portVelocity1);
            checked.set("portVelocity2", d.checked->portVelocity2);
            checked.set("kFouled", d.checked->kFouled);
        }
        j.set("checked", std::move(checked));
        j.set("usable", d.usable);
        Json reasons = Json::array();
        for (const std::string& reason : d.reasons)
            reasons.push(Json(reason));
        j.set("reasons", std::move(reasons));
        list.push(std::move(j));
    }
    return list;
}

// Every model of the duty's company designed, ranked by exchange area.
int designs(const QStringList& args)
{
    const Options o = parseOptions(args);
    if (o.positional.size() != 1)
        throw CliFailure{kExitBadInput, "designs takes one duty file"};
    const Duty duty = readDutyFile(o.positional[0]);
    // readDutyFile has already turned its own DutyError into a CliFailure. This one arises after
    // it has returned, so the path is put in front here.
    try {
        requireRankingDuty(duty);
    } catch (const DutyError& e) {
        throw CliFailure{kExitBadInput, o.positional[0].toStdString() + ": " + e.message};
    }
    data::SqlReferenceData data(referenceSource(o));
    const RankingOutcome r = rankDuty(duty, data, static_cast<std::int64_t>(std::time(nullptr)));
    // A refused balance is not a failure of the command: the reason goes to standard error, an
    // empty list is printed, and the status is still kExitOk.
    if (!r.balanced)
        std::cerr << "kordel-cli: " << oneLine(balanceRefusal(r)) << '\n';
    std::cout << rankingJson(r).dump();
    return kExitOk;
}

// One line of a batch: a duty as for `run` or {"designs": DUTY} for a
// ranking, either with an optional "name"; its result as one line of JSON
// with the name and the line number first.
BatchResult batchLine(const BatchInput& input, ReferenceData& data, std::int64_t now)
{
    // Null until the line has been parsed, so an error found before that reports a null name and
    // can be traced by its line number only.
    Json name;
    // Captures by reference, so each call uses the name as it stands at that moment. The same
    // start serves results and errors.
    const auto head = [&] {
        Json out = Json::object();
        out.set("name", name);
        out.set("line", input.line);
        return out;
    };
    // The true marks the line as bad. dump(0) gives the object as one line with its newline at the
    // end.
    const auto bad = [&](const std::string& error) {
        Json out = head();
        out.set("error", error);
        return BatchResult{out.dump(0), true};
    };
    // Each line is a duty, bounded as a duty file is.
    if (static_cast<qint64>(input.text.size()) > kLongestDutyFile)
        return bad("a duty holds at most " + std::to_string(kLongestDutyFile >> 20) + " MiB");
    Json document;
    try {
        document = Json::parse(input.text);
    } catch (const JsonError& e) {
        return bad(std::string("not valid JSON: ") + e.what());
    }
    if (document.type() != Json::Type::Object)
        return bad("a line holds one JSON object");
    Json dutyDocument = Json::object();
    // Points into document, which therefore has to stay alive and unchanged until the ranking has
    // been read.
    const Json* ranking = nullptr;
    // Splits the line into the name, the ranking and the rest. {"name": "a", "designs": {}} leaves
    // dutyDocument empty, while any other key ends up there and counts as part of a duty. The
    // parser has already refused repeated keys.
    for (const auto& [key, value] : document.members()) {
        if (key == "name")
            name = value;
        else if (key == "designs")
            ranking = &value;
        else
            dutyDocument.set(key, value);
    }
    // The name is reset before the error is built, because head would otherwise repeat the value
    // that is being refused.
    if (name.type() != Json::Type::String && !name.isNull()) {
        name = Json();
        return bad("\"name\" must be a text");
    }
    // Only a DutyError becomes an error line. Anything else, such as a database error, leaves this
    // function and is not tied to one line.
    try {
        if (ranking) {
            // A leftover key means that a duty and a ranking were mixed; the first one is named in
            // the message.
            if (!dutyDocument.members().empty())
                return bad("a ranking line holds \"designs\" and \"name\" only, not \"" +
                           dutyDocument.members().front().first + "\"");
            const Duty duty = dutyOf(*ranking);
            requireRankingDuty(duty);
            const RankingOutcome r = rankDuty(duty, data, now);
            Json out = head();
            out.set("designs", rankingJson(r));
            // The line still counts as good, since the duty was read and run; the messages explain
            // the empty list of designs.
            if (!r.balanced)
                out.set("messages", messagesJson(r.balanceMessages));
            return BatchResult{out.dump(0), false};
        }
        const Duty duty = dutyOf(dutyDocument);
        Json out = head();
        // Kept in a variable because members() returns a reference into it; looping over the
        // members of a temporary would leave that reference dangling.
        const Json result = runJson(runDuty(duty, data, now));
        for (const auto& [key, value] : result.members())
            out.set(key, value);
        return BatchResult{out.dump(0), false};
    } catch (const DutyError& e) {
        return bad(e.message);
    }
}

// Lets batch hand std::cerr to runBatch only when a person may be watching; with standard error
// sent to a file or a pipe it passes nullptr.
bool standardErrorIsTerminal()
{
#if defined(Q_OS_WIN)
    return _isatty(_fileno(stderr)) != 0;
#else
    return isatty(STDERR_FILENO) != 0;
#endif
}

// kordel-cli batch FILE.jsonl [--jobs N] [--database DB]: every line run on
// one of N workers (default: the machine's cores), each with its own
// connection; results in input order.
int batch(const QStringList& args)
{
    // --jobs is taken out first, since parseOptions would refuse it as unknown.
    QStringList rest;
    // hardware_concurrency may return 0 when the number of cores is not known, hence the lower
    // bound of 1.
    int jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--jobs")) {
            // Stays false when --jobs is the last argument and has no value, so that case gets the
            // same message as 0 or a text that is no number.
            bool ok = false;
            jobs = i + 1 < args.size() ? args[i + 1].toInt(&ok) : 0;
            if (!ok || jobs < 1)
                throw CliFailure{kExitBadInput, "--jobs takes a whole number of at least 1"};
            ++i;
        } else {
            rest << args[i];
        }
    }
    const Options o = parseOptions(rest);
    if (o.positional.size() != 1)
        throw CliFailure{kExitBadInput, "batch takes one file of duties, one a line"};
    QFile file(o.positional[0]);
    if (!file.open(QIODevice::ReadOnly))
        throw CliFailure{kExitBadInput, "cannot read the batch file " + o.positional[0].toStdString() + ": " +
                                            file.errorString().toStdString()};
    // Read up to a bound, never whole: a stream without end is no batch.
    const QByteArray bytes = file.read(kLongestBatchFile + 1);
    // As for a duty file, the error is tested before the size, so a read cut short is not taken
    // for a complete batch.
    if (file.error() != QFileDevice::NoError)
        throw CliFailure{kExitBadInput, "cannot read the batch file " + o.positional[0].toStdString() + ": " +
                                            file.errorString().toStdString()};
    if (bytes.size() > kLongestBatchFile)
        throw CliFailure{kExitBadInput, o.positional[0].toStdString() + ": a batch file holds at most " +
                                            std::to_string(kLongestBatchFile >> 20) + " MiB"};
    const std::vector<BatchInput> inputs = batchLines(bytes.toStdString());
    const data::DataSource source = referenceSource(o);
    // Taken once for the whole batch, so lines run late work from the same time as the first one.
    const std::int64_t now = static_cast<std::int64_t>(std::time(nullptr));
    // The first function makes a separate data object from the shared source, and the second runs
    // one line on the object it is given. source is a local captured by reference, so the first
    // function must not be kept beyond this call; now is copied.
    const BatchSummary summary = runBatch(
        inputs, jobs, [&source] { return std::make_unique<data::SqlReferenceData>(source); },
        [now](const BatchInput& input, ReferenceData& data) { return batchLine(input, data, now); }, std::cout,
        standardErrorIsTerminal() ? &std::cerr : nullptr);
    // Thrown again here so that main reports it like a database error of any other command. It
    // takes precedence over bad lines in the exit status.
    if (summary.databaseError)
        throw ReferenceDataError(*summary.databaseError);
    // One bad line is enough for kExitBadInput, although the other lines may have given results.
    return summary.bad > 0 ? kExitBadInput : kExitOk;
}

// Opens a project file as 打开 would and prints its sheet data.
int open(const QStringList& args)
{
    // The profile options are not allowed here, as a project file brings no checked pack with it.
    const Options o = parseOptions(args, {"--pdf", "--png", "--xls", "--lang"});
    if (o.positional.size() != 1)
        throw CliFailure{kExitBadInput, "open takes one project file"};
    SheetData sheetData;
    // The file is opened before the template is looked for, so an unreadable project is reported
    // first.
    if (const auto r = sheet::openProjectFile(o.positional[0], sheetData); !r)
        throw CliFailure{kExitBadInput, r.message.toStdString()};
    requireTemplateForRendering(o);
    // As in run, the JSON is flushed before any file is written.
    std::cout << toJson(sheetData).dump() << std::flush;
    return writeOutputs(o, sheetData);
}

int units(const QStringList& args)
{
    if (!args.isEmpty())
        throw CliFailure{kExitBadInput, "units takes no arguments"};
    Json list = Json::array();
    // The list follows the order of the table, both for the quantities and for the units in each.
    // The codes and names printed here are what a user can look up for convert.
    for (const QuantityDef& q : UnitTable()) {
        Json unitList = Json::array();
        for (const UnitDef& u : q.units) {
            Json unit = Json::object();
            unit.set("name", u.name);
            unit.set("symbol", UnitSymbol(u));
            unit.set("factor", u.factor);
            unitList.push(std::move(unit));
        }
        Json quantity = Json::object();
        quantity.set("code", q.code);
        quantity.set("name", q.name);
        quantity.set("units", std::move(unitList));
        list.push(std::move(quantity));
    }
    std::cout << list.dump();
    return kExitOk;
}

// Exactly four arguments, taken as they stand (a value may start with "-").
int convert(const QStringList& args)
{
    // Does not use parseOptions, which would take a value that starts with two dashes for an
    // option.
    if (args.size() != 4)
        throw CliFailure{kExitBadInput, "convert takes exactly four arguments: QUANTITY VALUE FROM TO"};
    const std::string quantityName = args[0].toStdString();
    const QuantityDef* q = FindQuantity(quantityName);
    if (!q)
        throw CliFailure{kExitBadInput, "unknown quantity \"" + quantityName + "\" (kordel-cli units lists them)"};
    // Both units are looked up in the same quantity, so a conversion between different quantities
    // fails here as an unknown unit.
    const UnitDef* from = FindUnit(*q, args[2].toStdString());
    if (!from)
        throw CliFailure{kExitBadInput, "unknown unit \"" + args[2].toStdString() + "\" of " + quantityName};
    const UnitDef* to = FindUnit(*q, args[3].toStdString());
    if (!to)
        throw CliFailure{kExitBadInput, "unknown unit \"" + args[3].toStdString() + "\" of " + quantityName};
    // The value is passed on as text and is not checked here. Only the two factors take part, and
    // the result is printed as a bare line, not as JSON.
    std::cout << FormatConverted(ConvertUnits(args[1].toStdString(), from->factor, to->factor)) << '\n';
    return kExitOk;
}

// kordel-cli database copy --from DB --to DB [--replace]: the four tables
// with every row, in one transaction on the target. Prints the rows copied.
int database(const QStringList& args)
{
    // copy is the only subcommand, so anything else, or nothing, gets this command's own usage
    // line.
    if (args.isEmpty() || args[0] != QLatin1String("copy"))
        throw CliFailure{kExitBadInput, "usage: kordel-cli database copy --from DB --to DB [--replace]"};
    QString from, to;
    bool replace = false;
    // Starts at 1 because args[0] is the word copy. The options may come in any order, and a
    // repeated --from or --to keeps the last value.
    for (int i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == QLatin1String("--replace")) {
            replace = true;
        } else if (a == QLatin1String("--from") || a == QLatin1String("--to")) {
            if (i + 1 >= args.size())
                throw CliFailure{kExitBadInput, a.toStdString() + " needs a value"};
            (a == QLatin1String("--from") ? from : to) = args[++i];
        } else {
            throw CliFailure{kExitBadInput, "database copy: unexpected argument " + a.toStdString()};
        }
    }
    if (from.isEmpty() || to.isEmpty())
        throw CliFailure{kExitBadInput, "database copy needs --from DB and --to DB"};
    data::DataSource source, target;
    // A DB argument that cannot be understood is the user's mistake, so it is turned into bad
    // input before main would report it as a database error.
    try {
        source = data::DataSource::fromArgument(from);
        target = data::DataSource::fromArgument(to);
    } catch (const ReferenceDataError& e) {
        throw CliFailure{kExitBadInput, e.what()};
    }
    QVector<data::CopiedTable> copied;
    // Only a refusal becomes bad input. A ReferenceDataError during the copy goes on to main and
    // gives kExitDatabase.
    try {
        copied = data::copyDatabase(source, target, replace);
    } catch (const data::CopyRefused& e) {
        throw CliFailure{kExitBadInput, e.what()};
    }
    Json tables = Json::array();
    for (const data::CopiedTable& t : copied) {
        Json j = Json::object();
        j.set("table", t.table.toStdString());
        j.set("rows", t.rows);
        tables.push(std::move(j));
    }
    Json out = Json::object();
    // Prints the source's own description, not the argument as it was typed.
    out.set("from", source.describe().toStdString());
    out.set("to", target.describe().toStdString());
    out.set("tables", std::move(tables));
    std::cout << out.dump();
    return kExitOk;
}

}  // namespace

namespace kordel::cli {

// Keeps a message on one line by writing control characters as escapes: a newline becomes \n and
// byte 0x1B becomes \x1b. Bytes from 0x80 up pass unchanged, so UTF-8 text stays readable. A
// backslash is not doubled, so the result is for reading and cannot be turned back with certainty.
std::string oneLine(const std::string& text)
{
    static const char* const kHex = "0123456789abcdef";
    std::string line;
    line.reserve(text.size());
    for (const char ch : text) {
        // Unsigned, so that bytes from 0x80 up are not negative and do not count as control
        // characters.
        const auto c = static_cast<unsigned char>(ch);
        if (c == '\n')
            line += "\\n";
        else if (c == '\r')
            line += "\\r";
        else if (c == '\t')
            line += "\\t";
        else if (c < 0x20 || c == 0x7F)
            line += std::string("\\x") + kHex[c >> 4] + kHex[c & 0xF];
        else
            line += ch;
    }
    return line;
}

}  // namespace kordel::cli

// Qt's own notes (a missing runtime folder and the like) would break the
// one-line error contract of standard error: only its critical messages pass.
void quietQtMessages(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::cerr << "kordel-cli: " << oneLine(message.toStdString()) << '\n';
}

int main(int argc, char** argv)
{
    // Answered before the Qt application exists, so the version and the help do not depend on Qt
    // starting up. Both are recognised only as the sole argument.
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::cout << "kordel-cli " << KORDEL_VERSION << '\n';
        return kExitOk;
    }
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::cout << kUsage;
        return kExitOk;
    }
    // Installed before the application is created, so that messages from its construction are
    // filtered too.
    qInstallMessageHandler(quietQtMessages);
    // Rendering needs no display: without a platform chosen, the offscreen one.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Reads QT_QPA_PLATFORM while it is constructed, so the variable has to be set by now.
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments();
    // The first entry is the program itself; after this the list begins with the command.
    args.removeFirst();
    // Every command runs inside this block, so a failure thrown at any depth ends as a message on
    // standard error and an exit status. The handler for std::bad_alloc has to stand before the
    // one for std::exception, its base class, or it would never be reached.
    try {
        if (args.isEmpty())
            throw CliFailure{kExitBadInput, "no command given", true};
        const QString command = args.takeFirst();
        if (command == QLatin1String("catalogue"))
            return catalogue(args);
        if (command == QLatin1String("run"))
            return run(args);
        if (command == QLatin1String("open"))
            return open(args);
        if (command == QLatin1String("designs"))
            return designs(args);
        if (command == QLatin1String("batch"))
            return batch(args);
        if (command == QLatin1String("units"))
            return units(args);
        if (command == QLatin1String("convert"))
            return convert(args);
        if (command == QLatin1String("database"))
            return database(args);
        // The true asks for the usage text after the message, as for a missing command.
        throw CliFailure{kExitBadInput, "unknown command " + command.toStdString(), true};
    } catch (const CliFailure& f) {
        std::cerr << "kordel-cli: " << oneLine(f.message) << '\n' << (f.withUsage ? kUsage : "");
        return f.status;
    } catch (const ReferenceDataError& e) {
        std::cerr << "kordel-cli: database error: " << oneLine(e.what()) << '\n';
        return kExitDatabase;
    } catch (const std::bad_alloc&) {
        // Input beyond what the machine can hold: still one line and a status.
        std::cerr << "kordel-cli: not enough memory for the input\n";
        return kExitBadInput;
    } catch (const std::exception& e) {
        std::cerr << "kordel-cli: cannot process the input: " << oneLine(e.what()) << '\n';
        return kExitBadInput;
    }
}
