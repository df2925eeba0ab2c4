#pragma once
// The lines of a batch shared out over worker threads, each with reference
// data of its own (its own database connection), and their results written in
// input order as soon as each and every line before it are done.

#include "common/ReferenceData.h"

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace kordel::cli {

struct BatchInput {
    int line = 0;  // its line number in the file, from 1
    std::string text;
};

struct BatchResult {
    std::string output;  // one line of JSON, ending with a newline
    bool bad = false;    // the line could not be read
};

struct BatchSummary {
    int done = 0;  // lines whose results were written
    int bad = 0;
    std::optional<std::string> databaseError;  // the batch ended on it
};

// The non-blank lines of a file's bytes, numbered from 1 (a line may end
// with CR LF).
std::vector<BatchInput> batchLines(const std::string& bytes);

// Runs work on every input over `jobs` threads. Each thread makes its
// reference data once with makeData, in the thread. A ReferenceDataError of
// any line ends the batch: no further line is started, the results before
// that line are written, and the summary carries the error. With progress
// set, a line "N/M lines" is written to it every second, overwritten in place.
BatchSummary runBatch(const std::vector<BatchInput>& inputs, int jobs,
                      const std::function<std::unique_ptr<ReferenceData>()>& makeData,
                      const std::function<BatchResult(const BatchInput&, ReferenceData&)>& work,
                      std::ostream& out, std::ostream* progress);

}  // namespace kordel::cli
