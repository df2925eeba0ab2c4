// kordel-cli: runs Kordel's engine without windows and prints JSON.
#include "cli/Catalogue.h"
#include "cli/Cli.h"
#include "data/DataSource.h"
#include "data/SqlReferenceData.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>
#include <iostream>

using namespace kordel;
using namespace kordel::cli;

namespace {

const char* const kUsage =
    "usage:\n"
    "  kordel-cli catalogue [--database DB]\n"
    "DB: a database file, or postgresql://user@host:port/dbname\n";

// Splits "--database DB" off the arguments after the command.
struct Options {
    QString database;
    QStringList positional;
};

Options parseOptions(const QStringList& args)
{
    Options o;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == QLatin1String("--database")) {
            if (i + 1 >= args.size())
                throw CliFailure{kExitBadInput, "--database needs a value"};
            o.database = args[++i];
        } else if (a.startsWith(QLatin1String("--"))) {
            throw CliFailure{kExitBadInput, "unknown option " + a.toStdString()};
        } else {
            o.positional << a;
        }
    }
    return o;
}

// The reference database: --database, else the active source the settings
// name, else the banpian file next to this program. Nothing is registered
// and the settings are never written.
data::DataSource referenceSource(const Options& o)
{
    if (!o.database.isEmpty())
        return data::DataSource::fromArgument(o.database);
    auto settings = data::kordelSettings();
    if (auto named = data::DataSource::activeNamedInSettings(*settings))
        return *named;
    return data::DataSource::embedded(QCoreApplication::applicationDirPath());
}

int catalogue(const QStringList& args)
{
    const Options o = parseOptions(args);
    if (!o.positional.isEmpty())
        throw CliFailure{kExitBadInput, "catalogue takes no arguments besides --database"};
    data::SqlReferenceData data(referenceSource(o));
    std::cout << catalogueJson(data).dump();
    return kExitOk;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments();
    args.removeFirst();
    try {
        if (args.isEmpty())
            throw CliFailure{kExitBadInput, std::string("no command given\n") + kUsage};
        const QString command = args.takeFirst();
        if (command == QLatin1String("catalogue"))
            return catalogue(args);
        throw CliFailure{kExitBadInput, "unknown command " + command.toStdString() + "\n" + kUsage};
    } catch (const CliFailure& f) {
        std::cerr << "kordel-cli: " << f.message << '\n';
        return f.status;
    } catch (const ReferenceDataError& e) {
        std::cerr << "kordel-cli: database error: " << e.what() << '\n';
        return kExitDatabase;
    }
}
