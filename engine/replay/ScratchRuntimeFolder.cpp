/*
 * Builds a temporary mirror of a runtime folder and puts a replay's stored files into it. Create
 * makes the folder, has Mirror walk the source recursively to create, link, copy or leave out each
 * entry, and then calls WriteStoredFile for the files marked present. That order matters, because
 * the stored files must replace links that Mirror has already placed. The object owns the folder
 * on disk, and its destructor deletes it.
 */
#include "engine/replay/ScratchRuntimeFolder.h"

#include <stdlib.h>

#include <algorithm>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

namespace {
// The runtime folder's own folders (Resources/, Levels/) and theirs (Resources/Menu/, each
// level) are real; deeper ones are linked whole.
constexpr int kRealFolderDepth = 2;

bool MatchesAny(const std::vector<std::string>& patterns, const std::string& relativePath) {
    return std::any_of(patterns.begin(), patterns.end(), [&](const std::string& pattern) {
        return ScratchRuntimeFolder::Matches(pattern, relativePath);
    });
}
}  // namespace

bool ScratchRuntimeFolder::Matches(const std::string& pattern, const std::string& relativePath) {
    fs::path patternPath(pattern), path(relativePath);
    auto p = patternPath.begin(), q = path.begin();
    for (; p != patternPath.end() && q != path.end(); ++p, ++q)
        if (*p != "*" && *p != *q) return false;
    return p == patternPath.end() && q == path.end();
}

std::unique_ptr<ScratchRuntimeFolder> ScratchRuntimeFolder::Create(
    const fs::path& source, const std::vector<ReplayStoredFile>& stored, const FileRules& rules,
    std::string& error) {
    std::error_code failure;
    fs::path temporary = fs::temp_directory_path(failure);
    if (failure) temporary = "/tmp";
    std::string pattern = (temporary / "korvel-replay-XXXXXX").string();
    // mkdtemp replaces the X's in the string itself, so afterwards `pattern` holds the real path.
    if (mkdtemp(pattern.data()) == nullptr) {
        error = "cannot make a scratch folder in " + temporary.string();
        return nullptr;
    }
    // From here the object owns the folder, so each early return below also removes what was made
    // so far.
    std::unique_ptr<ScratchRuntimeFolder> folder(new ScratchRuntimeFolder(pattern));
    // A relative link target would be looked up from the link's own folder, so the links need
    // absolute ones.
    fs::path absoluteSource = fs::absolute(source, failure);
    if (failure || !folder->Mirror(absoluteSource, {}, 0, rules, error)) {
        if (error.empty()) error = "cannot read the runtime folder " + source.string();
        return nullptr;
    }
    for (const ReplayStoredFile& file : stored)
        if (file.present && !folder->WriteStoredFile(file, error)) return nullptr;
    return folder;
}

ScratchRuntimeFolder::~ScratchRuntimeFolder() {
    // remove_all removes links, never what they point to.
    std::error_code ignored;
    fs::remove_all(m_Path, ignored);
}

bool ScratchRuntimeFolder::Mirror(const fs::path& source, const fs::path& relative, int depth,
                                  const FileRules& rules, std::string& error) {
    std::error_code failure;
    fs::create_directory(m_Path / relative, failure);
    if (failure) {
        error = "cannot make " + (m_Path / relative).string();
        return false;
    }
    for (auto it = fs::directory_iterator(source / relative, failure);
         !failure && it != fs::directory_iterator(); it.increment(failure)) {
        fs::path entry = relative / it->path().filename();
        std::string relativePath = entry.generic_string();
        bool isFolder = it->is_directory(failure);
        // Resources is met at depth 0 and Resources/Menu at depth 1, so both are made for real; a
        // folder inside Resources/Menu is met at depth 2 and becomes a single link.
        if (isFolder && depth < kRealFolderDepth) {
            if (!Mirror(source, entry, depth + 1, rules, error)) return false;
            continue;
        }
        // Tested before the copy rule, so a file that matches both lists is left out.
        if (!isFolder && MatchesAny(rules.player, relativePath)) continue;
        if (!isFolder && MatchesAny(rules.copied, relativePath)) {
            fs::copy_file(it->path(), m_Path / entry, failure);
        } else {
            fs::create_symlink(it->path(), m_Path / entry, failure);
        }
        if (failure) {
            error = "cannot place " + entry.string() + " in the scratch folder";
            return false;
        }
    }
    if (failure) error = "cannot read " + (source / relative).string();
    return !failure;
}

bool ScratchRuntimeFolder::WriteStoredFile(const ReplayStoredFile& file, std::string& error) {
    fs::path target = m_Path / fs::path(file.path).lexically_normal();
    // No folder on the way may be a link: writing through it would reach the original.
    std::error_code failure;
    fs::path walked = m_Path;
    // For "Levels/A/highScore.txt" this checks Levels, then Levels/A, making each one that does
    // not exist yet.
    for (const fs::path& part : fs::path(file.path).parent_path()) {
        walked /= part;
        if (fs::is_symlink(fs::symlink_status(walked, failure))) {
            error = "the stored file " + file.path + " lies in a folder shared with the game";
            return false;
        }
        fs::create_directory(walked, failure);
    }
    // Opening a link for writing would truncate the file it points to, so the link goes first and
    // a new file takes its place.
    if (fs::is_symlink(fs::symlink_status(target, failure))) fs::remove(target, failure);
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out.write(file.content.data(), static_cast<std::streamsize>(file.content.size()));
    // Closing flushes the buffered bytes, so the check below also catches a write that fails only
    // at that point.
    out.close();
    if (!out) {
        error = "cannot write the stored file " + file.path + " into the scratch folder";
        return false;
    }
    return true;
}
