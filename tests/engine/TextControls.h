#pragma once
// A dialog's controls as plain texts, for the sessions' tests: one text per
// field, list entries and selections, and a log of what the session did to
// them in order ("show flow1", "read flow1", "refuse flow1", "items
// companyName", "select companyName 0", "shown").

#include "common/Controls.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace kordel::test {

class TextControls : public Controls {
public:
    std::string text(std::string_view field) const override
    {
        log.push_back("read " + std::string(field));
        const auto it = texts.find(std::string(field));
        return it == texts.end() ? std::string() : it->second;
    }
    void setText(std::string_view field, const std::string& t) override
    {
        log.push_back("show " + std::string(field));
        texts[std::string(field)] = t;
    }
    void setItems(std::string_view field, const std::vector<std::string>& entries) override
    {
        log.push_back("items " + std::string(field));
        items[std::string(field)] = entries;
    }
    void select(std::string_view field, int index) override
    {
        log.push_back("select " + std::string(field) + " " + std::to_string(index));
        const auto& entries = items[std::string(field)];
        texts[std::string(field)] = index >= 0 ? entries.at(static_cast<std::size_t>(index)) : std::string();
    }
    void refuse(std::string_view field, FieldKind) override { log.push_back("refuse " + std::string(field)); }
    std::int64_t pickedDate(std::int64_t) const override { return picked; }
    void showDate(std::int64_t seconds) override { picked = seconds; }
    void shown() override { log.push_back("shown"); }

    // The entries of the log that start with `what` ("show ", "read "), in order.
    std::vector<std::string> fields(const std::string& what) const
    {
        std::vector<std::string> out;
        for (const std::string& entry : log)
            if (entry.rfind(what, 0) == 0)
                out.push_back(entry.substr(what.size()));
        return out;
    }

    std::map<std::string, std::string> texts;
    std::map<std::string, std::vector<std::string>> items;
    std::int64_t picked = 0;
    mutable std::vector<std::string> log;
};

}  // namespace kordel::test
