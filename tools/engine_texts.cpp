// engine-texts: gathers the texts a user can see that live outside the GUI
// (the engine's message constants, its tables of names, the project file's
// and the data layer's messages) into one C++ table, so that lupdate finds
// them for the translations and the programs can name and translate each
// message by its constant.
//
//   kordel-engine-texts OUT.cpp [--const INCLUDE=FILE]... [--table INCLUDE=FILE]...
//
// --const takes every `inline constexpr const char* kName = "...";` of FILE
// whose text is not plain ASCII (adjacent literals joined) and names it by
// kName; --table takes every other non-ASCII string literal of FILE outside
// comments (names in tables: units, building types, frame types). INCLUDE is
// the header to include for the compile-time check that each constant's
// text is the one gathered (empty for a source file).
#include <cctype>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Text {
    std::string id;  // the constant's name, empty for a table entry
    std::string text;
    std::string qualified;  // the constant as the table's check names it
};

std::string readAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

bool plainAscii(const std::string& s)
{
    for (const unsigned char c : s)
        if (c >= 0x80)
            return false;
    return true;
}

// Reads the string literal that starts at s[i] (the opening quote); i ends
// after the closing quote. Escapes are kept as written.
std::string literal(const std::string& s, std::size_t& i)
{
    std::string out;
    ++i;
    while (i < s.size() && s[i] != '"') {
        if (s[i] == '\\' && i + 1 < s.size()) {
            out += s[i];
            ++i;
        }
        out += s[i];
        ++i;
    }
    ++i;
    return out;
}

// The source without its comments, literals kept (a "//" inside one stays).
std::string withoutComments(const std::string& s)
{
    std::string out;
    std::size_t i = 0;
    while (i < s.size()) {
        if (s[i] == '"') {
            const std::size_t start = i;
            literal(s, i);
            out.append(s, start, i - start);
        } else if (s.compare(i, 2, "//") == 0) {
            while (i < s.size() && s[i] != '\n')
                ++i;
        } else if (s.compare(i, 2, "/*") == 0) {
            const std::size_t end = s.find("*/", i + 2);
            i = end == std::string::npos ? s.size() : end + 2;
        } else {
            out += s[i++];
        }
    }
    return out;
}

// The namespace a position lies in, for naming the constant in the check.
std::string namespaceAt(const std::string& s, std::size_t pos)
{
    std::string name;
    std::size_t at = 0;
    while ((at = s.find("namespace ", at)) != std::string::npos && at < pos) {
        at += 10;
        std::size_t end = at;
        while (end < s.size() && (std::isalnum(static_cast<unsigned char>(s[end])) || s[end] == '_' || s[end] == ':'))
            ++end;
        if (end > at && s.find('{', end) != std::string::npos)
            name = s.substr(at, end - at);
    }
    return name;
}

void gatherConstants(const std::string& source, std::vector<Text>& out)
{
    const std::string s = withoutComments(source);
    const std::string marker = "inline constexpr const char* ";
    std::size_t at = 0;
    while ((at = s.find(marker, at)) != std::string::npos) {
        std::size_t i = at + marker.size();
        std::size_t nameEnd = i;
        while (nameEnd < s.size() && (std::isalnum(static_cast<unsigned char>(s[nameEnd])) || s[nameEnd] == '_'))
            ++nameEnd;
        const std::string name = s.substr(i, nameEnd - i);
        i = s.find('=', nameEnd);
        const std::size_t end = s.find(';', i);
        std::string text;
        bool literalsOnly = true;
        for (std::size_t j = i + 1; j < end;) {
            if (s[j] == '"') {
                text += literal(s, j);
            } else {
                if (!std::isspace(static_cast<unsigned char>(s[j])))
                    literalsOnly = false;
                ++j;
            }
        }
        if (literalsOnly && !plainAscii(text)) {
            const std::string ns = namespaceAt(s, at);
            out.push_back({name, text, "::" + (ns.empty() ? name : ns + "::" + name)});
        }
        at = end;
    }
}

void gatherTable(const std::string& source, std::vector<Text>& out)
{
    const std::string s = withoutComments(source);
    for (std::size_t i = 0; i < s.size();) {
        if (s[i] == '\'') {  // a character literal such as '"'
            i = s.find('\'', i + 1 + (s[i + 1] == '\\' ? 1 : 0)) + 1;
            continue;
        }
        if (s[i] != '"') {
            ++i;
            continue;
        }
        const std::string text = literal(s, i);
        if (!plainAscii(text))
            out.push_back({{}, text, {}});
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::cerr << "usage: kordel-engine-texts OUT.cpp [--const INCLUDE=FILE]... [--table INCLUDE=FILE]...\n";
        return 2;
    }
    try {
        std::vector<Text> texts;
        std::vector<std::string> includes;
        for (int a = 2; a + 1 < argc; a += 2) {
            const std::string kind = argv[a];
            const std::string pair = argv[a + 1];  // INCLUDE=FILE
            const auto eq = pair.find('=');
            const std::string include = pair.substr(0, eq);
            const std::string file = pair.substr(eq + 1);
            if (kind == "--const") {
                gatherConstants(readAll(file), texts);
                includes.push_back(include);
            } else {
                gatherTable(readAll(file), texts);
            }
        }

        std::ostringstream o;
        o << "// Written by kordel-engine-texts at build time: the texts of the engine, the data\n"
             "// layer and the project file that a user can see, for lupdate and for naming and\n"
             "// translating each message by its constant.\n"
             "#include \"sheet/EngineTexts.h\"\n\n";
        for (const std::string& inc : includes)
            o << "#include \"" << inc << "\"\n";
        o << "\n#include <QtGlobal>\n\n#include <string_view>\n\nnamespace kordel::sheet {\n\n";
        o << "const EngineText kEngineTexts[] = {\n";
        std::set<std::string> tableTexts;
        std::size_t count = 0;
        for (const Text& t : texts) {
            if (t.id.empty() && !tableTexts.insert(t.text).second)
                continue;
            o << "    QT_TRANSLATE_NOOP3(\"kordel::msg\", \"" << t.text << "\", \"" << t.id << "\"),\n";
            ++count;
        }
        o << "};\n\nconst std::size_t kEngineTextCount = " << count << ";\n\n";
        for (const Text& t : texts)
            if (!t.id.empty())
                o << "static_assert(std::string_view(" << t.qualified << ") == \"" << t.text << "\");\n";
        o << "\n}  // namespace kordel::sheet\n";

        const std::string out = o.str();
        const std::string path = argv[1];
        std::ifstream old(path, std::ios::binary);
        std::ostringstream was;
        if (old)
            was << old.rdbuf();
        if (!old || was.str() != out) {
            std::ofstream f(path, std::ios::binary);
            f << out;
            if (!f)
                throw std::runtime_error("cannot write " + path);
        }
    } catch (const std::exception& e) {
        std::cerr << "kordel-engine-texts: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
