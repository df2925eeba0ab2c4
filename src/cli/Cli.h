#pragma once
// kordel-cli: the batch tool over the same engine as the desktop program.

#include <string>

namespace kordel::cli {

// Exit status of the batch tool.
enum ExitStatus {
    kExitOk = 0,
    kExitBadInput = 2,
    kExitDatabase = 3,
    kExitOutputFile = 4,
};

// A command that ends with a status other than 0; the text is printed as one
// line on standard error.
struct CliFailure {
    int status;
    std::string message;
    bool withUsage = false;  // the usage follows the line
};

// A text for one line of standard error: control characters (a newline in a
// key or a path) written as escapes, so that user text never breaks the line.
std::string oneLine(const std::string& text);

}  // namespace kordel::cli
