// Builds the embedded reference database from the text seed:
//   kordel-seed SEED_DIR OUT
// The database is written beside OUT and renamed over it only when complete.
#include "common/ReferenceData.h"
#include "data/DataSource.h"
#include "data/SeedLoader.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: kordel-seed SEED_DIR OUT\n");
        return 2;
    }
    const QString out = args[2];
    const QString temporary = out + QStringLiteral(".new");
    QFile::remove(temporary);
    try {
        kordel::data::loadSeed(args[1], kordel::data::DataSource::fromArgument(temporary));
    } catch (const kordel::ReferenceDataError& e) {
        QFile::remove(temporary);
        std::fprintf(stderr, "kordel-seed: %s\n", e.what());
        return 1;
    }
    QFile::remove(out);
    if (!QFile::rename(temporary, out)) {
        std::fprintf(stderr, "kordel-seed: cannot write %s\n", qPrintable(out));
        return 1;
    }
    return 0;
}
