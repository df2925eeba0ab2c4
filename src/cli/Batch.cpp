/*
 * Splits a file into numbered lines and works them off on several threads while the calling thread
 * writes the results in input order. Workers draw line indexes from a shared counter and put each
 * result in the slot of that index; the caller waits on a condition variable and writes the slots
 * from the front as they fill. A database error lowers a limit that the writer does not pass and
 * stops the drawing of lines. The threads are joined before the summary is completed.
 */
#include "cli/Batch.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>

namespace kordel::cli {

std::vector<BatchInput> batchLines(const std::string& bytes)
{
    std::vector<BatchInput> inputs;
    std::size_t start = 0;
    int number = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string::npos)
            end = bytes.size();
        ++number;
        std::string text = bytes.substr(start, end - start);
        if (!text.empty() && text.back() == '\r')
            text.pop_back();
        if (text.find_first_not_of(" \t") != std::string::npos)
            inputs.push_back({number, std::move(text)});
        start = end + 1;
    }
    return inputs;
}

namespace {

// State common to the workers and the writer. The mutex guards the results, the error fields and
// the finished count; the two atomics are also used without it.
struct Shared {
    std::mutex mutex;
    std::condition_variable changed;
    // A slot is empty until its line is done and is emptied again once the writer has taken the
    // result.
    std::vector<std::optional<BatchResult>> results;
    std::atomic<std::size_t> next{0};
    std::atomic<bool> stop{false};
    std::size_t failedAt = SIZE_MAX;  // the first line that ended on a database error
    std::string databaseError;
    int finished = 0;  // worker threads that have ended
};

void progressLine(std::ostream& progress, std::size_t done, std::size_t total, int bad, bool last)
{
    char text[96];
    std::snprintf(text, sizeof text, "\rkordel-cli batch: %zu/%zu lines, %d bad", done, total, bad);
    progress << text << (last ? "\n" : "") << std::flush;
}

}  // namespace

BatchSummary runBatch(const std::vector<BatchInput>& inputs, int jobs,
                      const std::function<std::unique_ptr<ReferenceData>()>& makeData,
                      const std::function<BatchResult(const BatchInput&, ReferenceData&)>& work,
                      std::ostream& out, std::ostream* progress)
{
    Shared shared;
    shared.results.resize(inputs.size());
    // At least one thread and no more than there are lines: 8 jobs for 3 lines give 3 threads, and
    // an empty batch still starts one.
    const int workers = std::max(1, std::min<int>(jobs, static_cast<int>(std::max<std::size_t>(inputs.size(), 1))));

    // Only a ReferenceDataError is caught here. Work must turn every other failure into a result,
    // because another exception leaving a thread would terminate the process.
    const auto worker = [&] {
        try {
            std::unique_ptr<ReferenceData> data = makeData();
            while (!shared.stop) {
                // The atomic increment gives each index to one worker, in ascending order. When a
                // line fails, all lines before it have therefore been drawn already.
                const std::size_t i = shared.next++;
                if (i >= inputs.size())
                    break;
                try {
                    BatchResult result = work(inputs[i], *data);
                    std::lock_guard lock(shared.mutex);
                    shared.results[i] = std::move(result);
                } catch (const ReferenceDataError& e) {
                    std::lock_guard lock(shared.mutex);
                    // Lines can fail out of order, so the lowest index wins: if line index 7 fails
                    // and then 4, the limit and the message become those of 4.
                    if (i < shared.failedAt) {
                        shared.failedAt = i;
                        shared.databaseError = e.what();
                    }
                    // The other workers still finish the line they hold, which lets the writer
                    // output everything before the failed one.
                    shared.stop = true;
                }
                shared.changed.notify_all();
            }
        } catch (const ReferenceDataError& e) {
            std::lock_guard lock(shared.mutex);
            if (shared.databaseError.empty())
                shared.databaseError = e.what();
            // Without reference data no particular line is at fault, so the limit drops to 0 and
            // the writer stops where it is. An earlier message is kept.
            shared.failedAt = 0;
            shared.stop = true;
        }
        {
            std::lock_guard lock(shared.mutex);
            // The writer compares this count with the number of workers, so it also ends when no
            // further result can come.
            ++shared.finished;
        }
        shared.changed.notify_all();
    };

    std::vector<std::thread> threads;
    threads.reserve(static_cast<std::size_t>(workers));
    for (int k = 0; k < workers; ++k)
        threads.emplace_back(worker);

    BatchSummary summary;
    std::size_t written = 0;
    auto lastProgress = std::chrono::steady_clock::now();
    {
        std::unique_lock lock(shared.mutex);
        while (true) {
            // Every result that is ready, in input order, up to a line that
            // failed on the database.
            while (written < inputs.size() && written < shared.failedAt && shared.results[written]) {
                BatchResult result = std::move(*shared.results[written]);
                shared.results[written].reset();
                ++written;
                if (result.bad)
                    ++summary.bad;
                // The result has been moved out and counted, so the lock is released while writing
                // and a slow stream does not hold up the workers.
                lock.unlock();
                out << result.output;
                lock.lock();
            }
            if (written >= inputs.size() || written >= shared.failedAt || shared.finished == workers)
                break;
            // The timeout wakes the writer for its progress line even while no line finishes. A
            // spurious wake-up does no harm, as the loop tests everything again.
            shared.changed.wait_for(lock, std::chrono::milliseconds(200));
            if (progress && std::chrono::steady_clock::now() - lastProgress >= std::chrono::seconds(1)) {
                lastProgress = std::chrono::steady_clock::now();
                progressLine(*progress, written, inputs.size(), summary.bad, false);
            }
        }
        shared.stop = shared.stop || written < inputs.size();
    }
    out << std::flush;
    // After the joins no other thread touches the shared state, so it is read below without the
    // lock.
    for (std::thread& t : threads)
        t.join();
    summary.done = static_cast<int>(written);
    if (shared.failedAt != SIZE_MAX || !shared.databaseError.empty())
        summary.databaseError = shared.databaseError;
    if (progress)
        progressLine(*progress, written, inputs.size(), summary.bad, true);
    return summary;
}

}  // namespace kordel::cli
