// The package's changelog is the project's CHANGELOG.md: an entry for each section, newest
// first, with the section's version and date, and every item whole, every line of it.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Section {
    std::string version;  // 1.0.0
    std::string date;     // YYYY-MM-DD
    std::vector<std::string> items;  // each item's words joined by single spaces
};

std::vector<std::string> lines_of(const char* path)
{
    std::ifstream file(path);
    EXPECT_TRUE(file) << "cannot read " << path;
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) lines.push_back(line);
    return lines;
}

// Words joined by one space; code marks, which the changelog has no use for, dropped.
std::string words_of(const std::string& text)
{
    std::istringstream in(text);
    std::string joined;
    for (std::string word; in >> word;) {
        std::erase(word, '`');
        joined += (joined.empty() ? "" : " ") + word;
    }
    return joined;
}

bool starts_with(const std::string& text, const std::string& prefix)
{
    return text.rfind(prefix, 0) == 0;
}

// Sections as either form is read: an entry opened, its items started and continued.
class Sections {
public:
    void open(std::string version, std::string date)
    {
        end_item();
        list_.push_back({std::move(version), std::move(date), {}});
    }
    void start_item(const std::string& text)
    {
        end_item();
        item_ = text;
    }
    bool continue_item(const std::string& text)
    {
        if (item_.empty()) return false;
        item_ += " " + text;
        return true;
    }
    void end_item()
    {
        if (!item_.empty()) list_.back().items.push_back(words_of(item_));
        item_.clear();
    }
    bool empty() const { return list_.empty(); }
    Section& last() { return list_.back(); }
    std::vector<Section> done()
    {
        end_item();
        return list_;
    }

private:
    std::vector<Section> list_;
    std::string item_;
};

// "## 1.0.0 (2026-12-23)" sections of "- " items, each continued on lines indented by two; an
// "## Unreleased" section at the top is what no release has shipped yet, and no package holds.
std::vector<Section> markdown_sections(const std::vector<std::string>& lines)
{
    Sections sections;
    bool unreleased = false;
    for (const std::string& line : lines) {
        if (line == "## Unreleased") {
            unreleased = sections.empty();
            EXPECT_TRUE(unreleased) << "an Unreleased section below a release";
        } else if (unreleased && !starts_with(line, "## ")) {
            continue;
        } else if (starts_with(line, "## ")) {
            unreleased = false;
            const std::size_t open = line.find(" (");
            sections.open(line.substr(3, open - 3), line.substr(open + 2, 10));
        } else if (sections.empty()) {
            continue;
        } else if (starts_with(line, "- ")) {
            sections.start_item(line.substr(2));
        } else if (!starts_with(line, "  ") || !sections.continue_item(line)) {
            sections.end_item();
        }
    }
    return sections.done();
}

// Debian's form: "raymaze (VERSION-REVISION) unstable; urgency=medium", "  * " items continued
// on lines indented by four, and " -- MAINTAINER  Www, DD Mmm YYYY HH:MM:SS +0000".
std::vector<Section> debian_sections(const std::vector<std::string>& lines)
{
    static const char* const MONTHS[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    Sections sections;
    for (const std::string& line : lines) {
        if (starts_with(line, "raymaze (")) {
            const std::size_t dash = line.rfind('-', line.find(')'));
            sections.open(line.substr(9, dash - 9), "");
        } else if (sections.empty()) {
            ADD_FAILURE() << "a line before the first entry: " << line;
        } else if (starts_with(line, "  * ")) {
            sections.start_item(line.substr(4));
        } else if (starts_with(line, " -- ")) {
            sections.end_item();
            // The date after the two spaces that end the maintainer: "Www, DD Mmm YYYY ...".
            std::istringstream stamp(line.substr(line.find("  ", 4) + 2));
            std::string weekday, day, month, year;
            stamp >> weekday >> day >> month >> year;
            int number = 0;
            for (int m = 0; m < 12; ++m)
                if (month == MONTHS[m]) number = m + 1;
            char date[16];
            std::snprintf(date, sizeof date, "%s-%02d-%02d", year.c_str(), number, std::stoi(day));
            sections.last().date = date;
        } else if (!starts_with(line, "    ") || !sections.continue_item(line)) {
            sections.end_item();
        }
    }
    return sections.done();
}

TEST(Changelog, TheDebianOneHoldsEverySectionWholeWithItsVersionAndDate)
{
    const std::vector<Section> expected = markdown_sections(lines_of(CHANGELOG_MD));
    const std::vector<Section> shipped = debian_sections(lines_of(DEBIAN_CHANGELOG));
    ASSERT_FALSE(expected.empty()) << "no section in " << CHANGELOG_MD;
    EXPECT_EQ(expected.front().version, RAYMAZE_VERSION) << "the newest section is not this version's";
    ASSERT_EQ(shipped.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(shipped[i].version, expected[i].version) << "entry " << i;
        EXPECT_EQ(shipped[i].date, expected[i].date) << "entry " << i << ", " << expected[i].version;
        EXPECT_EQ(shipped[i].items, expected[i].items) << "entry " << i << ", " << expected[i].version;
    }
}

}  // namespace
