#pragma once
// The two versions that the save loop (save_loop.cpp) writes in turn, and
// that the kill tests expect to find, one or the other, after every kill.

#include "selection/SheetData.h"
#include "thermal/PlateModel.h"

#include <string>
#include <vector>

namespace kordel::test {

// Two sheets of different lengths, so that a file cut short or mixed from
// both can never pass for either.
inline SheetData saveLoopSheet(int version)
{
    SheetData s;
    s.hasSheet = 1;
    s.sheetCase.customer = version == 0 ? "旧用户" : "新用户有限公司";
    s.sheetCase.remarks = std::string(version == 0 ? 300 : 70000, version == 0 ? 'a' : 'b');
    s.sheetCase.heatBalance.flow1 = version == 0 ? 10.5f : 99.25f;
    return s;
}

inline const char* kSaveLoopManufacturer = "甲公司";

// Three models, or five.
inline std::vector<PlateModel> saveLoopPlates(int version)
{
    std::vector<PlateModel> rows;
    const int count = version == 0 ? 3 : 5;
    for (int i = 0; i < count; ++i) {
        PlateModel m;
        // Built, then moved in: assigning a literal trips a false -Wrestrict of gcc 12 at -O3.
        m.model = std::string(version == 0 ? "OLD" : "NEW") + static_cast<char>('0' + i);
        m.plateArea = static_cast<float>(version * 10 + i) + 0.5f;
        m.channelKind = std::string("O");
        m.resistanceClass = std::string("中");
        rows.push_back(m);
    }
    return rows;
}

}  // namespace kordel::test
