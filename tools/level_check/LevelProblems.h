#pragma once
#include <string>
#include <vector>

/// What the level checker found, each problem with the file it is in and the line (0 when
/// the problem concerns the whole file), in the order they were found.
class LevelProblems {
public:
    struct Problem {
        std::string file;
        int line = 0;
        std::string text;
    };

    /// Adds one problem; `file` is a name inside the level folder ("hit.svg").
    void Add(const std::string& file, int line, const std::string& text);
    bool Empty() const { return m_Problems.empty(); }
    const std::vector<Problem>& All() const { return m_Problems; }
    /// True when some problem's text contains `fragment` (for tests and summaries).
    bool Mentions(const std::string& fragment) const;
    /// One line per problem: "Levels/NAME/file:line: text" (no ":line" for line 0; the
    /// folder alone for file ".").
    std::string Format(const std::string& folderLabel) const;

private:
    std::vector<Problem> m_Problems;
};
