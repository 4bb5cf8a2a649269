#pragma once
#include <cstdint>
#include <deque>

#include "engine/String.h"
#include "engine/Vector2d.h"

class Level;
class Prop;

/// A prop's pose exactly as its body holds it (single-precision metres and radians) and
/// the pose its restart uses, so putting it back restores the same saved record.
struct PropPose {
    float xMetres = 0.0f;
    float yMetres = 0.0f;
    float angle = 0.0f;
    Vector2d spawnPositionPx;
    double spawnAngle = 0.0;

    /// The prop's current pose; all zero for a prop without a body.
    static PropPose Of(const Prop& prop);
    /// Puts the prop's body there at rest and awake, and restores its spawn pose.
    void ApplyTo(Prop& prop) const;
    bool operator==(const PropPose& other) const = default;
};

/// The author's edits of one level, undone and redone in order. Objects are named by
/// their place in the level's prop list, which is what it was when the edit was made
/// whenever the edit is undone or redone, so edits survive the objects being destroyed
/// and made again. Deleted objects come back through the level's record handlers.
class EditHistory {
public:
    /// The deepest undo; older edits are forgotten.
    static constexpr size_t kMaxSteps = 1000;

    /// The prop at `index` (the last of the list) was just placed.
    void RecordPlace(const Level& level, int index);
    /// The prop that was at `index` with this record prefix and pose was deleted.
    void RecordDelete(int index, const String& recordPrefix, const PropPose& pose);
    /// The prop at `index` went from `before` to its pose now; nothing when it did not move.
    void RecordChange(const Level& level, int index, const PropPose& before);

    /// What one undo or redo did.
    struct Step {
        bool done = false;
        /// The prop it destroyed, for comparison only (it is gone); null when none.
        const Prop* removed = nullptr;
    };
    /// Undoes the last edit on `level`; not done when there is none (or it no longer fits
    /// the level, which forgets every edit).
    Step Undo(Level& level);
    /// Makes the last undone edit again; not done when there is none.
    Step Redo(Level& level);
    /// Forgets every edit (a new level).
    void Clear();

    bool CanUndo() const { return !m_Undo.empty(); }
    bool CanRedo() const { return !m_Redo.empty(); }
    size_t UndoSteps() const { return m_Undo.size(); }
    /// A number for the state the edits have led to: the same number means the same state
    /// (after undoing back to it, too), a new edit always gives a new one.
    int64_t Revision() const;

private:
    enum class Kind { Place, Delete, Change };
    struct Edit {
        Kind kind = Kind::Change;
        int index = 0;
        // Place and Delete: what makes the object again.
        String recordPrefix;
        PropPose before, after;
        int64_t revision = 0;
    };

    void Push(Edit edit);
    /// Applies `edit` forwards (redo) or backwards (undo); not done when its index is stale.
    Step Apply(Level& level, const Edit& edit, bool forwards);
    static Step Remove(Level& level, int index);
    static bool Recreate(Level& level, int index, const String& recordPrefix, const PropPose& pose);

    std::deque<Edit> m_Undo;
    std::deque<Edit> m_Redo;
    int64_t m_BaseRevision = 0;
    int64_t m_NextRevision = 1;
};
