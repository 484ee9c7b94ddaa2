// The help book: every help key and every help page named anywhere in the program's sources
// has its page in the book, and the book's contents and index point at pages that exist.
#include "validialog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

// This file's own namespace: its names reach no other file.
namespace help_book_test_file {
namespace {

namespace fs = std::filesystem;

const fs::path source_dir = fs::path(KALDEX_SOURCE_DIR) / "src";
const fs::path book_dir = fs::path(KALDEX_SOURCE_DIR) / "html";

std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Help pages the sources ask for, each with the place that asks.
std::map<std::string, std::string> pages_named_in_sources() {
    // A help key is a "STR_..." string, or the last string given to initvalidialog, or the key
    // given to a help-text dialog; a page is an ".htm" string (ViewHelpFile).
    const std::regex str_key("\"(STR_[A-Za-z0-9_]+)\"");
    const std::regex dialog_key(
        "initvalidialog\\s*\\([^,;{}]*,[^,;{}]*,\\s*(?:\"[^\"]*\"|[^,;{}]*),\\s*\"([^\"]*)\"\\s*\\)");
    const std::regex page_name("\"([A-Za-z0-9_]+\\.htm)\"");
    std::map<std::string, std::string> pages;
    for (const auto& entry : fs::recursive_directory_iterator(source_dir)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
        const std::string text = read_file(entry.path());
        const std::string where = fs::relative(entry.path(), source_dir).string();
        for (const std::regex* re : {&str_key, &dialog_key})
            for (std::sregex_iterator m(text.begin(), text.end(), *re), end; m != end; ++m)
                pages.emplace(help_page_for_key(wxString((*m)[1].str())).ToStdString(),
                              where + ": " + (*m)[1].str());
        for (std::sregex_iterator m(text.begin(), text.end(), page_name), end; m != end; ++m)
            pages.emplace((*m)[1].str(), where);
    }
    return pages;
}

TEST(HelpBook, EveryHelpKeyInTheSourcesHasItsPage) {
    const auto pages = pages_named_in_sources();
    // The shell's own pages are always asked for.
    for (const char* page : {"index.htm", "main_index.htm", "hidd_dlgbar2.htm", "hidd_dlgbar3.htm",
                             "dialog_bar_epitaxial.htm", "hidd_colors.htm", "hidd_savechanges.htm",
                             "hidd_resetsc.htm", "implist.htm", "cif_list.htm"})
        EXPECT_TRUE(fs::is_regular_file(book_dir / page)) << page;
    // The scan finds the keys of this folder, with and without "STR_".
    for (const char* page : {"hidd_colors.htm", "hidd_resetsc.htm", "implist.htm", "cif_list.htm"})
        EXPECT_TRUE(pages.count(page)) << page;
    for (const auto& [page, where] : pages)
        EXPECT_TRUE(fs::is_regular_file(book_dir / page)) << page << " (asked for in " << where << ")";
}

TEST(HelpBook, ContentsAndIndexPointAtPagesWithTitles) {
    const std::string project = read_file(book_dir / "wxKaldex.hhp");
    EXPECT_NE(project.find("Contents file=wxKaldex.hhc"), std::string::npos);
    EXPECT_NE(project.find("Index file=wxKaldex.hhk"), std::string::npos);
    EXPECT_NE(project.find("Default topic=index.htm"), std::string::npos);
    const std::regex local("<param name=\"Local\" value=\"([^\"]+)\">");
    const std::regex title("<title>([^<]+)</title>");
    std::set<std::string> listed;
    for (const char* listing : {"wxKaldex.hhc", "wxKaldex.hhk"}) {
        const std::string text = read_file(book_dir / listing);
        for (std::sregex_iterator m(text.begin(), text.end(), local), end; m != end; ++m)
            listed.insert((*m)[1].str());
    }
    for (const auto& entry : fs::directory_iterator(book_dir)) {
        if (entry.path().extension() != ".htm") continue;
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(listed.count(name)) << name << " is in neither contents nor index";
        std::smatch m;
        const std::string text = read_file(entry.path());
        EXPECT_TRUE(std::regex_search(text, m, title)) << name << " has no title";
        EXPECT_NE(text.find("charset=utf-8"), std::string::npos) << name;
    }
    for (const std::string& name : listed)
        EXPECT_TRUE(fs::is_regular_file(book_dir / name)) << name << " is listed but missing";
}

}  // namespace

}  // namespace help_book_test_file
