#pragma once
// The searches of packs of one plate type per side (中-only or wide/narrow
// plates): single-phase over passes 1 to 8, condensing one pass each side.
// Each steps the plate count up from the smallest pack and ends at the
// first that meets the target.

#include "selection/DesignResult.h"

namespace kordel::design {

class DesignRun;
struct DesignContext;

// Single-phase: for each pass count the first pack that keeps both
// circuits below their allowed drops and exceeds the target margin; of
// those the smallest exchange area (on equal areas the smaller pass count).
DesignResult SinglePhasePacksOverPasses(DesignRun& run, const DesignContext& ctx);

// Condensing: the first pack, one pass each side, that keeps both circuits
// below their allowed drops and exceeds the margin (wide/narrow packs: any
// margin above 0).
DesignResult CondensingPacks(DesignRun& run, const DesignContext& ctx);

}  // namespace kordel::design
