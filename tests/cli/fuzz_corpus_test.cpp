/*
 * Replays the "duty" corpus through the dutyFile entry point as one GoogleTest case.
 */
#include "CorpusReplay.h"
#include "FuzzEntries.h"

TEST(FuzzCorpus, DutyFilesAreRefusedOrAcceptedCleanly)
{
    kordel::fuzz::replayCorpus("duty", kordel::fuzz::dutyFile);
}
