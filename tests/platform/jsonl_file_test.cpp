// The local services' line files: lines are written by a thread of their own, so what matters is
// that a reader who settles first finds every line, whole and in order, and that nothing written
// is lost when a file closes right after its last line.

#include "platform/local/jsonl_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "support/scratch_dir.h"

namespace {

using platform::local::JsonlFile;
using platform::local::readJsonLines;

std::vector<int> numbers(const std::filesystem::path& file) {
    std::vector<int> out;
    for (const nlohmann::json& line : readJsonLines(file)) out.push_back(line.at("n"));
    return out;
}

TEST(JsonlFile, ASettledReaderFindsEveryLineOfEveryFileInTheOrderAppended) {
    testsupport::ScratchDir dir;
    JsonlFile a(dir / "a.jsonl"), b(dir / "deeper" / "b.jsonl");  // folders are made as needed
    std::vector<int> expectA, expectB;
    for (int n = 0; n < 2000; ++n) {
        JsonlFile& file = n % 3 == 0 ? b : a;
        file.append({{"n", n}, {"text", std::string(n % 50, 'x')}});
        (n % 3 == 0 ? expectB : expectA).push_back(n);
        // A reader in between finds every line appended so far.
        if (n % 400 == 0) {
            EXPECT_EQ(numbers(dir / "a.jsonl"), expectA);
        }
    }
    EXPECT_EQ(numbers(dir / "a.jsonl"), expectA);
    EXPECT_EQ(numbers(dir / "deeper" / "b.jsonl"), expectB);
    EXPECT_EQ(a.lines(), int(expectA.size()));
}

TEST(JsonlFile, AFileThatClosesRightAfterItsLastLineKeepsItAndAReopenedOneAppends) {
    testsupport::ScratchDir dir;
    {
        JsonlFile file(dir / "log.jsonl");
        for (int n = 0; n < 100; ++n) file.append({{"n", n}});
    }
    std::ifstream in(dir / "log.jsonl");  // read without settling: the closing waited for its lines
    int count = 0;
    for (std::string line; std::getline(in, line);) EXPECT_EQ(nlohmann::json::parse(line).at("n"), count++);
    EXPECT_EQ(count, 100);
    {
        JsonlFile again(dir / "log.jsonl");
        again.append({{"n", 100}});
    }
    EXPECT_EQ(numbers(dir / "log.jsonl").size(), 101u);
}

TEST(JsonlFile, NoPathOrAnUnwritablePathCountsLinesAndWritesNothing) {
    testsupport::ScratchDir dir;
    std::ofstream(dir / "taken") << "a file, not a folder";
    JsonlFile none{std::filesystem::path()}, unwritable(dir / "taken" / "log.jsonl");
    none.append({{"n", 1}});
    unwritable.append({{"n", 1}});
    unwritable.append({{"n", 2}});
    JsonlFile::settle();
    EXPECT_EQ(none.lines(), 1);
    EXPECT_EQ(unwritable.lines(), 2);
    EXPECT_TRUE(readJsonLines(dir / "taken" / "log.jsonl").empty());
    EXPECT_TRUE(readJsonLines(dir / "missing.jsonl").empty());
}

}  // namespace
