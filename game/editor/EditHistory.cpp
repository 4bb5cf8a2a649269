/*
 * Undoes and redoes the placing, deleting and changing of a level's props. A recorded edit goes
 * through Push, which drops whatever could still be redone; Undo and Redo take the latest edit
 * from their stack, run it through Apply in the matching direction and move it to the other stack.
 * Edits name a prop by its index in the level's list, so they fit only while changes to that list
 * are recorded in order.
 */
#include "game/editor/EditHistory.h"

#include <algorithm>

#include "engine/physics/PhysicsActor.h"
#include "game/actors/Prop.h"
#include "game/level/Level.h"
#include "game/level/ObjectFileReader.h"
#include "game/level/ObjectFileWriter.h"
#include "game/level/ObjectRecord.h"

namespace {
bool IsIndexIn(const Level& level, int index) {
    return index >= 0 && static_cast<size_t>(index) < level.props.size();
}
}  // namespace

PropPose PropPose::Of(const Prop& prop) {
    PropPose pose;
    pose.spawnPositionPx = prop.spawnPosition;
    pose.spawnAngle = prop.spawnAngle;
    const b2Body* body = prop.GetBody() ? prop.GetBody()->GetBody() : nullptr;
    if (!body) return pose;
    // Kept in Box2D's own metres, so an untouched prop compares equal in RecordChange and goes
    // back without a conversion.
    pose.xMetres = body->GetPosition().x;
    pose.yMetres = body->GetPosition().y;
    pose.angle = body->GetAngle();
    return pose;
}

void PropPose::ApplyTo(Prop& prop) const {
    prop.spawnPosition = spawnPositionPx;
    prop.spawnAngle = spawnAngle;
    b2Body* body = prop.GetBody() ? prop.GetBody()->GetBody() : nullptr;
    if (!body) return;
    body->SetTransform(b2Vec2(xMetres, yMetres), angle);
    body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
    body->SetAngularVelocity(0.0f);
    body->SetAwake(true);
}

void EditHistory::RecordPlace(const Level& level, int index) {
    if (!IsIndexIn(level, index)) return;
    Edit edit;
    edit.kind = Kind::Place;
    edit.index = index;
    edit.recordPrefix = level.props[index]->GetRecordPrefix();
    edit.after = PropPose::Of(*level.props[index]);
    Push(edit);
}

// Takes the prefix and pose from the caller instead of looking them up, so it also works once the
// prop has left the list.
void EditHistory::RecordDelete(int index, const String& recordPrefix, const PropPose& pose) {
    Edit edit;
    edit.kind = Kind::Delete;
    edit.index = index;
    edit.recordPrefix = recordPrefix;
    edit.before = pose;
    Push(edit);
}

void EditHistory::RecordChange(const Level& level, int index, const PropPose& before) {
    if (!IsIndexIn(level, index)) return;
    PropPose after = PropPose::Of(*level.props[index]);
    // An edit that changed nothing would otherwise use up a step and wipe the redo list.
    if (after == before) return;
    Edit edit;
    edit.kind = Kind::Change;
    edit.index = index;
    edit.before = before;
    edit.after = after;
    Push(edit);
}

void EditHistory::Push(Edit edit) {
    edit.revision = m_NextRevision++;
    m_Undo.push_back(edit);
    m_Redo.clear();
    if (m_Undo.size() <= kMaxSteps) return;
    // The dropped edit's revision now stands for the state with everything undone. With room for
    // two, pushing 7 onto 5 and 6 drops 5, and undoing 7 and 6 leads back to revision 5.
    m_BaseRevision = m_Undo.front().revision;
    m_Undo.pop_front();
}

EditHistory::Step EditHistory::Undo(Level& level) {
    if (m_Undo.empty()) return {};
    Edit edit = m_Undo.back();
    m_Undo.pop_back();
    Step step = Apply(level, edit, false);
    if (!step.done) {
        // The list no longer matches this edit: nothing older can be trusted either.
        Clear();
        return step;
    }
    m_Redo.push_back(edit);
    return step;
}

EditHistory::Step EditHistory::Redo(Level& level) {
    if (m_Redo.empty()) return {};
    Edit edit = m_Redo.back();
    m_Redo.pop_back();
    Step step = Apply(level, edit, true);
    if (!step.done) {
        Clear();
        return step;
    }
    m_Undo.push_back(edit);
    return step;
}

void EditHistory::Clear() {
    m_Undo.clear();
    m_Redo.clear();
    // A fresh number, so the state after a clear matches no revision noted earlier.
    m_BaseRevision = m_NextRevision++;
}

// Names a state rather than counting edits: after edits 5 and 6 an undo gives 5 and a redo 6
// again, but a new edit made after the undo gets 7.
int64_t EditHistory::Revision() const {
    return m_Undo.empty() ? m_BaseRevision : m_Undo.back().revision;
}

EditHistory::Step EditHistory::Apply(Level& level, const Edit& edit, bool forwards) {
    Step step;
    switch (edit.kind) {
        case Kind::Place:
            if (!forwards) return Remove(level, edit.index);
            step.done = Recreate(level, edit.index, edit.recordPrefix, edit.after);
            return step;
        case Kind::Delete:
            if (forwards) return Remove(level, edit.index);
            step.done = Recreate(level, edit.index, edit.recordPrefix, edit.before);
            return step;
        case Kind::Change:
            if (!IsIndexIn(level, edit.index)) return step;
            (forwards ? edit.after : edit.before).ApplyTo(*level.props[edit.index]);
            step.done = true;
            return step;
    }
    return step;
}

EditHistory::Step EditHistory::Remove(Level& level, int index) {
    Step step;
    if (!IsIndexIn(level, index)) return step;
    // Read before the erase takes the prop out of the list that owns it; use the address only to
    // compare with kept pointers, not to reach the prop.
    step.removed = level.props[index].get();
    level.props.erase(level.props.begin() + index);
    step.done = true;
    return step;
}

bool EditHistory::Recreate(Level& level, int index, const String& recordPrefix, const PropPose& pose) {
    if (index < 0 || static_cast<size_t>(index) > level.props.size()) return false;
    size_t before = level.props.size();
    // The object comes back the way the level's loader makes it from its record.
    ObjectRecord record =
        ObjectRecord::FromBody(recordPrefix, Vector2d(pose.xMetres, pose.yMetres), pose.angle);
    ObjectFileReader(level, [](const String&) {}).ReadText(ObjectFileWriter::RecordLine(record));
    if (level.props.size() != before + 1) return false;
    // The reader appends, so the new prop is moved from the end to its old place: with index 1, A
    // B C N becomes A N B C.
    std::rotate(level.props.begin() + index, level.props.end() - 1, level.props.end());
    // Also brings back the spawn pose, which the record was not given.
    pose.ApplyTo(*level.props[index]);
    level.DetachContactListeners();
    return true;
}
