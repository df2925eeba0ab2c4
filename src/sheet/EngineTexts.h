#pragma once
// The texts a user can see that live outside the GUI (the engine's messages
// and tables of names, the data layer's and the project file's messages),
// gathered at build time from their headers: each message with the name of
// its constant, each table entry with an empty name. They are the source
// texts of the translation context "kordel::msg".

#include <cstddef>

namespace kordel::sheet {

struct EngineText {
    const char* source;  // the Chinese text, as the constant holds it
    const char* id;      // the constant's name ("kNoLiquidData"), "" for a table entry
};

extern const EngineText kEngineTexts[];
extern const std::size_t kEngineTextCount;

}  // namespace kordel::sheet
