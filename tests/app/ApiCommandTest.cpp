// "gamehost api": the checked-in references are exactly what the build generates, so a
// registration changed without regenerating them fails CI.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "platform/engine/core/Files.h"
#include "tests/app/GamehostProcess.h"

namespace {

// `flag` is the argument given to the api command, and `file` is the checked-in copy, relative to
// the source directory.
struct Reference {
    const char* flag;
    const char* file;
};

void PrintTo(const Reference& r, std::ostream* os) { *os << r.file; }

// Line number and both lines where two texts first differ, or "" when they are equal.
std::string FirstDifference(const std::string& expected, const std::string& actual) {
    std::istringstream a(expected), b(actual);
    std::string left, right;
    for (int line = 1;; ++line) {
        // Both streams are read in each round, before any test, so that they stay on the same line
        // number. Folding the reads into one condition could skip the second.
        const bool moreA = static_cast<bool>(std::getline(a, left));
        const bool moreB = static_cast<bool>(std::getline(b, right));
        // Each line matched, yet the texts may still differ in a final newline: "a\n" and "a" both
        // yield the single line "a".
        if (!moreA && !moreB) return expected == actual ? "" : "the line ends differ";
        // The flags are compared too, because one text may simply be shorter; the message then
        // says which side ended.
        if (moreA != moreB || left != right) {
            return "line " + std::to_string(line) + ":\n  checked in: " + (moreA ? left : "(end of file)") +
                   "\n  generated:  " + (moreB ? right : "(end of output)");
        }
    }
}

class CheckedInReference : public testing::TestWithParam<Reference> {};

TEST_P(CheckedInReference, IsWhatTheBuildGenerates) {
    const Reference& ref = GetParam();
    const apptest::Outcome outcome = apptest::RunGamehost({"api", ref.flag});
    // Stops here if the command failed, since comparing its partial output would only hide the
    // real error.
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    const std::string checkedIn = engine::ReadFileText(std::filesystem::path(GAMEHOST_SOURCE_DIR) / ref.file);
    const std::string difference = FirstDifference(checkedIn, outcome.out);
    EXPECT_TRUE(difference.empty()) << ref.file << " is not what `gamehost api " << ref.flag
                                    << "` generates: run `make docs` and commit the result. First difference, "
                                    << difference;
}

INSTANTIATE_TEST_SUITE_P(Docs, CheckedInReference,
                         testing::Values(Reference{"--markdown", "docs/lua-api.md"},
                                         Reference{"--scene-format", "docs/scene-format.md"}));

// The class section starts at its heading. If that is missing, find returns npos and substr
// throws, so the test fails instead of passing on empty text.
TEST(ApiCommand, NamesEveryTypeInLuaTerms) {
    const apptest::Outcome outcome = apptest::RunGamehost({"api", "--markdown"});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    // A C++ name in a signature means a conversion that does not name itself (Traits::kLuaType).
    std::istringstream lines(outcome.out.substr(outcome.out.find("\n## Classes\n")));
    // Checks each line on its own without stopping, so one run lists all the offending signatures.
    for (std::string line; std::getline(lines, line);) EXPECT_EQ(line.find("::"), std::string::npos) << line;
}

TEST(ApiCommand, TakesExactlyOneReference) {
    // Neither no reference nor two is accepted.
    for (const auto& arguments : {std::vector<std::string>{"api"}, {"api", "--markdown", "--scene-format"}}) {
        const apptest::Outcome outcome = apptest::RunGamehost(arguments);
        EXPECT_NE(outcome.status, 0) << arguments.size();
        // A refused call must leave standard output empty, so redirecting it cannot produce
        // something that looks like a reference.
        EXPECT_EQ(outcome.out, "");
    }
}

}  // namespace
