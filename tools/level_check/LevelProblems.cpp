/*
 * Keeps problems in the order they were added and leaves the folder's label out until the text is
 * built, so a stored entry holds only a name inside the level folder.
 */
#include "LevelProblems.h"

void LevelProblems::Add(const std::string& file, int line, const std::string& text) {
    m_Problems.push_back({file, line, text});
}

bool LevelProblems::Mentions(const std::string& fragment) const {
    for (const Problem& problem : m_Problems)
        if (problem.text.find(fragment) != std::string::npos) return true;
    return false;
}

std::string LevelProblems::Format(const std::string& folderLabel) const {
    std::string out;
    for (const Problem& problem : m_Problems) {
        out += problem.file == "." ? folderLabel : folderLabel + "/" + problem.file;
        if (problem.line > 0) out += ":" + std::to_string(problem.line);
        out += ": " + problem.text + "\n";
    }
    return out;
}
