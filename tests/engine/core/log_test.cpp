// Standard error as the log leaves it: info lines are written by a thread of the log's own, and
// a warning or an error is written at once, after every line logged before it.

#include "engine/core/log.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log_writer.h"

namespace elog = engine::log;
using namespace std::chrono_literals;

namespace {

/// Sends standard error to a file for the fixture's life.
class StderrToFile : public ::testing::Test {
protected:
    void SetUp() override {
        path_ = std::filesystem::temp_directory_path() /
                ("ardent_log_test_" + std::to_string(::getpid()) + ".txt");
        std::fflush(stderr);
        saved_ = ::dup(STDERR_FILENO);
        FILE* f = std::fopen(path_.c_str(), "w");
        ASSERT_NE(f, nullptr);
        ::dup2(::fileno(f), STDERR_FILENO);
        std::fclose(f);
    }
    void TearDown() override {
        std::fflush(stderr);
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
        std::filesystem::remove(path_);
    }
    /// The lines written so far that end with one of the test's own marks.
    std::vector<std::string> marked() const {
        std::fflush(stderr);
        std::ifstream in(path_);
        std::vector<std::string> out;
        for (std::string line; std::getline(in, line);) {
            auto at = line.find("mark:");
            if (at != std::string::npos) out.push_back(line.substr(at));
        }
        return out;
    }

    std::filesystem::path path_;
    int saved_ = -1;
};

TEST_F(StderrToFile, AnErrorComesOutAfterEveryInfoLineBeforeItAndInfoLinesFollowWithoutBeingAsked) {
    elog::info("mark:one");
    elog::info("mark:two {}", 2);
    elog::error("mark:three");
    EXPECT_EQ(marked(), (std::vector<std::string>{"mark:one", "mark:two 2", "mark:three"}));

    elog::info("mark:four");
    std::vector<std::string> lines;
    for (int i = 0; i < 400 && lines.size() < 4; ++i) {
        std::this_thread::sleep_for(5ms);
        lines = marked();
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"mark:one", "mark:two 2", "mark:three", "mark:four"}));
}

TEST_F(StderrToFile, AnInfoLineComesOutWhetherTheWriterStillLooksForLinesOrHasGoneToSleep) {
    // A short quiet spell: the writer stops looking by itself soon after each line, and the line
    // after a pause has to wake it.
    elog::setWriterQuietSpell(50ms);
    const std::vector<std::string> marks = {"mark:awake", "mark:soon-after", "mark:after-a-pause",
                                            "mark:after-another"};
    std::vector<std::string> expected;
    for (size_t k = 0; k < marks.size(); ++k) {
        if (k >= 2) std::this_thread::sleep_for(300ms);  // past the spell: the writer sleeps
        elog::info("{}", marks[k]);
        expected.push_back(marks[k]);
        std::vector<std::string> lines;
        for (int i = 0; i < 400 && lines.size() < expected.size(); ++i) {
            std::this_thread::sleep_for(5ms);
            lines = marked();
        }
        EXPECT_EQ(lines, expected) << "after " << marks[k];
    }
    elog::setWriterQuietSpell(10s);
}

TEST_F(StderrToFile, LinesFromManyThreadsAreAllWrittenEachWholeAndInEachThreadsOrder) {
    constexpr int kThreads = 4, kLines = 200;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < kLines; ++i) elog::info("mark:{}:{}", t, i);
        });
    for (auto& th : threads) th.join();
    elog::warn("mark:end");
    std::vector<std::string> lines = marked();
    ASSERT_EQ(lines.size(), size_t(kThreads * kLines + 1));
    EXPECT_EQ(lines.back(), "mark:end");
    std::vector<int> next(kThreads, 0);
    for (size_t k = 0; k + 1 < lines.size(); ++k) {
        int t = -1, i = -1;
        ASSERT_EQ(std::sscanf(lines[k].c_str(), "mark:%d:%d", &t, &i), 2) << lines[k];
        ASSERT_GE(t, 0);
        ASSERT_LT(t, kThreads);
        EXPECT_EQ(i, next[size_t(t)]++) << "thread " << t;
    }
}

}  // namespace
