#pragma once
// What a physical plate can have: the ranges of the plate table's constants
// that the check and the design accept. A row outside them (not a number,
// an infinity, an absurd exponent) would make every formula give NaN
// and keep a design's searches busy for minutes; it is refused, naming the
// model and the column, before anything is rated.
//
//   column        member               accepted
//   单道流通面积  channelFlowArea      0 to 1 ㎡
//   Nu_C          nuC                  above 0, below 10⁶
//   Nu_m          nuM                  −3 to 3
//   Eu_C          euC                  above 0, below 10⁶
//   Eu_m          euM                  −3 to 3
//   当量直径      equivalentDiameter   0 to 0.1 m
//   接管直径1/2   nozzleDiameter1/2    0 to 2000 mm
//   最多板片数    maxPlateCount        0 to 10000
//   单板面积      plateArea            0 to 10 ㎡
//   the others    (not rated)          any finite number
//
// A zero area, diameter or plate limit is left to the rules that refuse
// incomplete plate data (a text without a number reads as 0).

#include "common/ReferenceData.h"
#include "thermal/PlateModel.h"

#include <optional>
#include <string>
#include <vector>

namespace kordel {

// The column of the first constant of row outside its range, in column
// order; nothing when every constant is accepted.
std::optional<std::string> ImplausiblePlateColumn(const PlateModel& row);

// The message refusing the model's rows (ModelRows of the company), naming
// the model and the column of the first implausible constant; nothing when
// every row is accepted.
std::optional<std::string> ImplausiblePlateData(const std::vector<PlateModel>& rows, const std::string& model);

}  // namespace kordel
