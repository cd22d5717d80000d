/*
 * Moves whole files between disk and strings as raw bytes, and gathers the error lines logged
 * during a scope, so a test can check both what a store left behind and what it reported.
 */
#pragma once
// Test helpers for the preference store: a scratch directory per test and a log recorder.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "support/scratch_dir.h"

namespace engine::test {

using ScratchDir = testsupport::ScratchDir;

// A file that can't be opened gives an empty string, the same as an empty file.
inline std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeFile(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

/// Keeps every error line logged while it lives.
class ErrorRecorder {
public:
    // The callback holds `this`, and a copy would unsubscribe the same id twice, so the recorder
    // can't be copied.
    ErrorRecorder()
        : id_(log::subscribe([this](log::Level level, std::string_view line) {
              if (level == log::Level::Error) errors.emplace_back(line);
          })) {}
    ~ErrorRecorder() { log::unsubscribe(id_); }
    ErrorRecorder(const ErrorRecorder&) = delete;
    ErrorRecorder& operator=(const ErrorRecorder&) = delete;

    bool any(std::string_view part) const {
        for (const auto& e : errors) {
            if (e.find(part) != std::string::npos) return true;
        }
        return false;
    }
    std::vector<std::string> errors;

private:
    // Declared after `errors`, so the vector exists before the subscription can deliver a line.
    int id_;
};

}  // namespace engine::test
