#include "autoplay/LevelBot.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "engine/GameEngine.h"
#include "engine/Keys.h"
#include "engine/physics/PhysicsActor.h"
#include "engine/platform/HeadlessPlatform.h"
#include "game/actors/Enemy.h"
#include "game/actors/Player.h"
#include "game/actors/Prop.h"
#include "game/level/Level.h"
#include "game/level/LevelAntlion.h"
#include "game/level/LevelEnemy.h"
#include "game/level/LevelSaw.h"
#include "game/screens/Korvel.h"
#include "game/screens/LevelManager.h"

namespace {
// The player's body is 10 px round; paths keep a few pixels more from walls and props.
constexpr double kClearancePx = 14.0;
constexpr double kCellPx = 8.0;
// Pulled from farther, a prop comes in slowly; from nearer, the walk to it costs more.
constexpr double kPullReachPx = 220.0;
// A thrown prop keeps its speed while its throw charge lasts: it outranges the gunners' sight.
constexpr double kThrowReachPx = 470.0;
// Gunners see this far; a prop in a gunner's sight costs as much as this much more walking.
constexpr double kFoeSightPx = 360.0;
// A throw that strikes this near the foe (px) still does the job: a barrel beside it blows.
constexpr double kNearFoePx = 70.0;
constexpr double kExposedPropPenaltyPx = 500.0;
// A launched prop leaves at about this speed (px/s): aim where the foe will be.
constexpr double kThrowSpeed = 1500.0;
// A barrel's blast must not reach the thrower.
constexpr double kBarrelSafeDistancePx = 130.0;
constexpr int kGiveUpPullTicks = 110;
constexpr long kGiveUpForTicks = 600;
constexpr int kGiveUpFetchTicks = 480;
constexpr int kReplanTicks = 20;
constexpr int kStuckCheckTicks = 45;
constexpr double kStuckDistancePx = 12.0;
constexpr int kDeathWaitTicks = 90;
// After the finish: the two-second fade, then the next level's load.
constexpr int kTicksAfterFinish = 200;
constexpr int kHealBelow = 60;
constexpr int kRewindEntry = 1;
// How long (ticks) to lie in wait for a chaser before going to meet it.
constexpr int kAmbushTicks = 240;
constexpr int kMostSettleTicks = 30;
constexpr int kMostBlockedShotTicks = 45;

const int kMovementKeys[] = {'W', 'A', 'S', 'D'};

/// The outline's loops in pixels, each once: the level body holds every loop twice, wound
/// both ways, so that it blocks from both sides.
NavGrid::Loops OutlineLoops(const Level& level) {
    NavGrid::Loops loops;
    std::vector<std::vector<std::pair<double, double>>> seen;
    for (const b2Fixture* f = level.levelBody->GetBody()->GetFixtureList(); f; f = f->GetNext()) {
        if (f->GetType() != b2Shape::e_chain) continue;
        const auto* chain = static_cast<const b2ChainShape*>(f->GetShape());
        std::vector<Vector2d> loop;
        for (int i = 0; i < chain->m_count; ++i)
            loop.emplace_back(chain->m_vertices[i].x * PixelsPerMetre,
                              chain->m_vertices[i].y * PixelsPerMetre);
        // A loop chain repeats its first point at the end.
        if (loop.size() > 1 && (loop.front() - loop.back()).Length() < 0.01) loop.pop_back();
        std::vector<std::pair<double, double>> key;
        for (const Vector2d& p : loop) key.emplace_back(p.x, p.y);
        std::sort(key.begin(), key.end());
        if (loop.size() < 3 || std::find(seen.begin(), seen.end(), key) != seen.end()) continue;
        seen.push_back(std::move(key));
        loops.push_back(std::move(loop));
    }
    return loops;
}

/// Half the diagonal of the body's fixtures' bounding box, in pixels.
double BodyRadius(const PhysicsActor& actor) {
    b2AABB box;
    bool first = true;
    const b2Body* body = actor.GetBody();
    for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
        for (int child = 0; child < f->GetShape()->GetChildCount(); ++child) {
            b2AABB part;
            f->GetShape()->ComputeAABB(&part, body->GetTransform(), child);
            if (first)
                box = part, first = false;
            else
                box.Combine(part);
        }
    }
    if (first) return 0.0;
    b2Vec2 extent = box.GetExtents();
    return extent.Length() * PixelsPerMetre;
}

/// The nearest solid fixture on a segment, leaving out the bodies in `ignored`.
class SolidRay : public b2RayCastCallback {
public:
    explicit SolidRay(std::vector<const b2Body*> ignored) : m_Ignored(std::move(ignored)) {}
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2&, float fraction) override {
        if (fixture->IsSensor() || !fixture->GetBody()->IsEnabled() ||
            std::find(m_Ignored.begin(), m_Ignored.end(), fixture->GetBody()) != m_Ignored.end())
            return -1.0f;
        hit = true;
        hitPx = Vector2d(point.x * PixelsPerMetre, point.y * PixelsPerMetre);
        return fraction;
    }
    bool hit = false;
    Vector2d hitPx;

private:
    std::vector<const b2Body*> m_Ignored;
};

bool IsMedkit(const Prop& prop) {
    return prop.GetRecordPrefix().ToUtf8().rfind("<Medkit", 0) == 0;
}

bool IsBarrel(const Prop& prop) {
    return prop.GetRecordPrefix().ToUtf8().rfind("<Barrel", 0) == 0;
}
}  // namespace

LevelBot::LevelBot(HeadlessPlatform& platform) : m_Platform(platform) {}

LevelBot::~LevelBot() = default;

void LevelBot::SetKey(int key, bool down) {
    bool& state = m_Down[key];
    if (state == down) return;
    state = down;
    m_Platform.SetKeyDown(key, down);
}

void LevelBot::ReleaseAll() {
    for (auto& [key, down] : m_Down)
        if (down) {
            down = false;
            m_Platform.SetKeyDown(key, false);
        }
}

void LevelBot::TapNext(int key) {
    m_Taps.push_back(key);
}

bool LevelBot::RunQueuedTaps() {
    if (m_Taps.empty()) return false;
    // A tap holds its key for one pass and lets go on the next.
    SetKey(m_Taps.front(), m_TapPhase == 0);
    if (++m_TapPhase == 2) {
        m_TapPhase = 0;
        m_Taps.erase(m_Taps.begin());
    }
    return true;
}

bool LevelBot::Step() {
    ++m_Tick;
    if (RunQueuedTaps()) return true;
    if (m_AfterFinishTicks >= 0) {
        ReleaseAll();
        return ++m_AfterFinishTicks < kTicksAfterFinish;
    }
    const auto* game = static_cast<const Korvel*>(GameEngine::GetSingleton()->GetGame());
    LevelManager* play = game ? game->GetLevelPlay() : nullptr;
    Level* level = play ? play->GetLevel() : nullptr;
    if (!level || play->loadCountdown > 0) {
        ReleaseAll();
        return true;
    }
    if (level->finished) {
        ++m_LevelsFinished;
        m_AfterFinishTicks = 0;
        ReleaseAll();
        return true;
    }
    if (level != m_Level) PrepareLevel(*level);
    Player& player = *play->GetPlayer();
    if (player.health <= 0) {
        ReleaseAll();
        if (!m_DeathCounted) ++m_Deaths, m_DeathCounted = true, m_DeathTicks = 0;
        if (++m_DeathTicks < kDeathWaitTicks) return true;
        // The death menu: move to REWIND, then take it.
        TapNext(play->pauseSelection == kRewindEntry ? VK_RETURN : 'S');
        return true;
    }
    if (m_DeathCounted) {
        m_DeathCounted = false;
        m_Path.clear();
        m_GiveUpUntil.clear();
    }
    PlayLevel(*play, *level, player);
    return true;
}

void LevelBot::PrepareLevel(Level& level) {
    m_Level = &level;
    m_Grid = std::make_unique<NavGrid>(OutlineLoops(level), kClearancePx, kCellPx);
    m_Path.clear();
    m_GiveUpUntil.clear();
}

std::vector<LevelBot::Foe> LevelBot::LiveFoes(const Level& level) const {
    std::vector<Foe> foes;
    auto add = [&](const PhysicsActor& body) {
        b2Vec2 v = body.GetBody()->GetLinearVelocity();
        foes.push_back({body.GetPosition(), Vector2d(v.x * PixelsPerMetre, v.y * PixelsPerMetre)});
    };
    for (const auto& enemy : level.enemies)
        if (!enemy->IsDead() && !enemy->IsFrozen()) add(*enemy->GetBody());
    for (const auto& antlion : level.antlions)
        if (!antlion->IsDead() && !antlion->IsFrozen()) add(*antlion->GetBody());
    return foes;
}

bool LevelBot::ClearShot(const Level& level, const Vector2d& from, const Vector2d& to) const {
    Vector2d d = (to - from).NormalisedOrZero();
    Vector2d side(-d.y * 5.0, d.x * 5.0);
    Vector2d point, normal;
    double fraction = 0.0;
    for (const Vector2d& offset : {Vector2d(0, 0), side, side * -1.0})
        if (level.levelBody->Raycast(from + offset, to + offset, point, normal, fraction)) return false;
    return true;
}

bool LevelBot::NothingElseInTheWay(const Level& level, const Vector2d& me, const Vector2d& foe) const {
    // Cover, other props, other people: everything but the player and the prop in hand.
    std::vector<const b2Body*> ignored = {level.player->GetBody()->GetBody()};
    if (const Prop* held = HeldProp(level)) ignored.push_back(held->GetBody()->GetBody());
    Vector2d d = (foe - me).NormalisedOrZero();
    for (const Vector2d& offset :
         {Vector2d(0, 0), Vector2d(-d.y * 4.0, d.x * 4.0), Vector2d(d.y * 4.0, -d.x * 4.0)}) {
        SolidRay ray(ignored);
        Vector2d from = me + d * 20.0 + offset, to = foe + offset;
        GameEngine::GetSingleton()->GetWorld()->RayCast(&ray, PixelsToMetres(from.x, from.y),
                                                        PixelsToMetres(to.x, to.y));
        // Whatever the throw strikes near the foe does as well: its own body, the barrel beside it.
        if (ray.hit && (ray.hitPx - foe).Length() > kNearFoePx) return false;
    }
    return true;
}

const Prop* LevelBot::ChooseProp(const Level& level, const Vector2d& me, bool medkitsOnly) const {
    const Prop* best = nullptr;
    double bestScore = std::numeric_limits<double>::max();
    const std::vector<Foe> foes = LiveFoes(level);
    auto consider = [&](const Prop& prop) {
        if (!prop.GetBody() || prop.IsHeld() || IsMedkit(prop) != medkitsOnly) return;
        auto givenUp = m_GiveUpUntil.find(&prop);
        if (givenUp != m_GiveUpUntil.end() && givenUp->second > m_Tick) return;
        Vector2d p = prop.GetBody()->GetPosition();
        // Used medkits lie far outside the level; a flying prop is not one to fetch yet.
        if (!m_Grid->IsFree(p) && m_Grid->FindPath(p, p).empty()) return;
        if (prop.Speed() > 60.0) return;
        double score = (p - me).Length();
        // Furniture is heavy and clumsy in flight; crates, barrels and saws fly true.
        if (prop.GetRecordPrefix().ToUtf8().rfind("<Custom", 0) == 0) score += 150.0;
        for (const Foe& foe : foes)
            if ((foe.positionPx - p).Length() < kFoeSightPx && ClearShot(level, foe.positionPx, p))
                score += kExposedPropPenaltyPx;
        if (score < bestScore) bestScore = score, best = &prop;
    };
    for (const auto& prop : level.props) consider(*prop);
    for (const auto& saw : level.saws) consider(saw->AsProp());
    return best;
}

LevelBot::Target LevelBot::ChooseTarget(const Level& level, const Player& player,
                                        const std::vector<Foe>& foes) {
    Target target;
    Vector2d me = player.GetBody()->GetPosition();
    bool holding = player.grabState == GrabHolding;
    // A cleared level is done whatever still moves in it (the finale's last foe clears it).
    if (level.cleared) {
        target.goal = Goal::Exit;
        target.positionPx = level.exitPosition;
        return target;
    }
    if (!holding && player.health < kHealBelow) {
        if (const Prop* medkit = ChooseProp(level, me, true)) {
            target.goal = Goal::Heal;
            target.prop = medkit;
            target.positionPx = medkit->GetBody()->GetPosition();
            return target;
        }
    }
    if (foes.empty()) {
        target.goal = Goal::Exit;
        target.positionPx = level.exitPosition;
        return target;
    }
    if (holding) {
        target.goal = Goal::Foe;
        double best = std::numeric_limits<double>::max();
        for (const Foe& foe : foes) {
            // A foe in a clear line counts as much nearer than one behind a wall.
            double score =
                (foe.positionPx - me).Length() * (ClearShot(level, me, foe.positionPx) ? 0.5 : 1.0);
            if (score < best)
                best = score, target.positionPx = foe.positionPx, target.velocityPx = foe.velocityPx;
        }
        return target;
    }
    target.goal = Goal::Prop;
    // Keep after the prop being fetched: switching halfway wastes the walk and the pull.
    bool keep = m_PullTarget && m_PullTarget->GetBody() && !m_PullTarget->IsHeld() &&
                !IsMedkit(*m_PullTarget) &&
                !(m_GiveUpUntil.count(m_PullTarget) && m_GiveUpUntil[m_PullTarget] > m_Tick);
    target.prop = keep ? m_PullTarget : ChooseProp(level, me, false);
    target.positionPx = target.prop ? target.prop->GetBody()->GetPosition() : foes.front().positionPx;
    return target;
}

void LevelBot::BlockPropsExcept(const Level& level, const Prop* except) {
    m_Grid->ClearBlocked();
    auto block = [&](const Prop& prop) {
        if (&prop == except || !prop.GetBody() || prop.IsHeld()) return;
        m_Grid->Block(prop.GetBody()->GetPosition(), BodyRadius(*prop.GetBody()) + kClearancePx - 4.0);
    };
    for (const auto& prop : level.props) block(*prop);
    for (const auto& saw : level.saws) block(saw->AsProp());
}

void LevelBot::SteerDirection(const Vector2d& direction) {
    Vector2d u = direction.NormalisedOrZero();
    const double threshold = 0.38;
    SetKey('D', u.x > threshold);
    SetKey('A', u.x < -threshold);
    SetKey('S', u.y > threshold);
    SetKey('W', u.y < -threshold);
}

void LevelBot::WalkTowards(const Vector2d& me, const Vector2d& goal) {
    if (m_UnstickTicks > 0) {
        --m_UnstickTicks;
        SteerDirection(m_UnstickDirection);
        return;
    }
    if (++m_PathAge > kReplanTicks || m_Path.empty() || (goal - m_PathGoal).Length() > 40.0) {
        BlockPropsExcept(*m_Level, m_PullTarget);
        m_Path = m_Grid->FindPath(me, goal);
        if (m_Path.empty()) {
            m_Grid->ClearBlocked();
            m_Path = m_Grid->FindPath(me, goal);
        }
        m_PathGoal = goal;
        m_PathAge = 0;
    }
    while (m_Path.size() > 1 && (m_Path.front() - me).Length() < kCellPx * 1.5) m_Path.erase(m_Path.begin());
    if (m_Path.empty()) {
        SteerDirection(goal - me);
        return;
    }
    // Head for the farthest of the next waypoints that a straight walk reaches.
    Vector2d waypoint = m_Path.front();
    for (size_t i = std::min<size_t>(m_Path.size(), 16); i-- > 1;) {
        if (m_Grid->IsLineFree(me + (m_Path[i] - me).NormalisedOrZero() * kCellPx, m_Path[i])) {
            waypoint = m_Path[i];
            break;
        }
    }
    SteerDirection(waypoint - me);
    WatchForStuck(me);
}

void LevelBot::WatchForStuck(const Vector2d& me) {
    if (++m_StuckTicks < kStuckCheckTicks) return;
    m_StuckTicks = 0;
    bool stuck = (me - m_StuckAnchor).Length() < kStuckDistancePx;
    m_StuckAnchor = me;
    if (!stuck) return;
    m_RandomState = m_RandomState * 1103515245u + 12345u;
    double angle = (m_RandomState >> 8) % 628 / 100.0;
    m_UnstickDirection = Vector2d(std::cos(angle), std::sin(angle));
    m_UnstickTicks = 25;
    m_PathAge = kReplanTicks + 1;
}

void LevelBot::AimAt(const Player& player, const Vector2d& me, const Vector2d& point) {
    Vector2d u = (point - me).NormalisedOrZero();
    if (u.Length() == 0) return;
    Vector2d cursor = player.screenCentre + u * 300.0;
    m_Platform.SetMousePosition(static_cast<int>(std::lround(cursor.x)),
                                static_cast<int>(std::lround(cursor.y)));
    m_LastAim = u;
}

void LevelBot::PlayLevel(LevelManager&, Level& level, Player& player) {
    Vector2d me = player.GetBody()->GetPosition();
    std::vector<Foe> foes = LiveFoes(level);
    Target target = ChooseTarget(level, player, foes);
    if (verbose && m_Tick % verboseEvery == 0) Log(level, player, target, foes.size());
    // A launch is one press: down for a pass, then up for at least one.
    bool leftWasDown = m_Down[VK_LBUTTON];
    SetKey(VK_LBUTTON, false);
    bool facingAim = player.facing.x * m_LastAim.x + player.facing.y * m_LastAim.y > 0.995;

    if (target.goal == Goal::Prop || target.goal == Goal::Heal) {
        if (target.prop != m_PullTarget) m_PullTicks = 0, m_FetchTicks = 0, SetKey(VK_RBUTTON, false);
        m_PullTarget = target.prop;
        // A prop that lies out of reach (thrown into a corner, past a wall) is left alone.
        if (target.prop && ++m_FetchTicks > kGiveUpFetchTicks) {
            m_GiveUpUntil[target.prop] = m_Tick + 3 * kGiveUpForTicks;
            m_PullTarget = nullptr;
            SetKey(VK_RBUTTON, false);
            return;
        }
        if (!target.prop) {
            WalkTowards(me, target.positionPx);
            return;
        }
        double distance = (target.positionPx - me).Length();
        if (distance < kPullReachPx && ClearShot(level, me, target.positionPx)) {
            for (int key : kMovementKeys) SetKey(key, false);
            AimAt(player, me, target.positionPx);
            // Press only once the body faces the prop, so the pull starts inside the cone.
            if (facingAim || m_Down[VK_RBUTTON]) SetKey(VK_RBUTTON, true);
            if (++m_PullTicks > kGiveUpPullTicks) {
                m_GiveUpUntil[target.prop] = m_Tick + kGiveUpForTicks;
                SetKey(VK_RBUTTON, false);
                m_PullTicks = 0;
            }
            return;
        }
        SetKey(VK_RBUTTON, false);
        m_PullTicks = 0;
        WalkTowards(me, target.positionPx);
        AimAt(player, me, target.positionPx);
        return;
    }
    m_PullTarget = nullptr;
    SetKey(VK_RBUTTON, false);
    bool holding = player.grabState == GrabHolding;
    bool inOpenSight = target.goal == Goal::Foe && (target.positionPx - me).Length() < kThrowReachPx &&
                       ClearShot(level, me, target.positionPx);
    // Loose props between the player and a foe in sight take the throw as well, pushed on
    // into the foe: after a short wait for a clear line, throw through them.
    m_BlockedShotTicks = inOpenSight ? m_BlockedShotTicks + 1 : 0;
    if (inOpenSight &&
        (NothingElseInTheWay(level, me, target.positionPx) || m_BlockedShotTicks > kMostBlockedShotTicks)) {
        const Prop* held = HeldProp(level);
        bool tooNear = held && IsBarrel(*held) && (target.positionPx - me).Length() < kBarrelSafeDistancePx;
        if (tooNear) {
            WalkTowards(me, me + (me - target.positionPx));
            AimAt(player, me, target.positionPx);
            return;
        }
        for (int key : kMovementKeys) SetKey(key, false);
        // The prop flies from where it is held along the aim: aim from there.
        Vector2d origin = held ? held->GetBody()->GetPosition() : me;
        double flight = (target.positionPx - origin).Length() / kThrowSpeed;
        AimAt(player, origin, target.positionPx + target.velocityPx * flight);
        // A prop jammed against a door frame never comes round: then throw it as it is.
        bool settled = IsSettledOnAim(player, held) || ++m_UnsettledTicks > kMostSettleTicks;
        if (facingAim && settled && !leftWasDown) SetKey(VK_LBUTTON, true), ++m_Throws, m_UnsettledTicks = 0;
        return;
    }
    if (holding && ChaserComing(level, me)) {
        // A chaser out of sight heads for where it last saw the player: wait for it to
        // step into the open rather than walk round the corner into its gun.
        ++m_WaitTicks;
        if (m_WaitTicks < kAmbushTicks) {
            for (int key : kMovementKeys) SetKey(key, false);
            if (m_WaitTicks == 1) m_Path = m_Grid->FindPath(me, target.positionPx);
            if (!m_Path.empty()) AimAt(player, me, m_Path.size() > 6 ? m_Path[6] : m_Path.back());
            return;
        }
    } else {
        m_WaitTicks = 0;
    }
    WalkTowards(me, target.positionPx);
    if (!m_Path.empty()) AimAt(player, me, m_Path.size() > 3 ? m_Path[3] : m_Path.back());
}

const Prop* LevelBot::HeldProp(const Level& level) {
    for (const auto& prop : level.props)
        if (prop->IsHeld() && prop->GetBody()) return prop.get();
    for (const auto& saw : level.saws)
        if (saw->AsProp().IsHeld() && saw->AsProp().GetBody()) return &saw->AsProp();
    return nullptr;
}

bool LevelBot::IsSettledOnAim(const Player& player, const Prop* held) const {
    if (!held) return true;
    // The prop swings on its hold joint while the body turns: launch once it has come round
    // onto the aim line and stopped swinging.
    Vector2d me = player.GetBody()->GetPosition();
    Vector2d offset = (held->GetBody()->GetPosition() - me).NormalisedOrZero();
    b2Vec2 pv = held->GetBody()->GetBody()->GetLinearVelocity();
    b2Vec2 mv = player.GetBody()->GetBody()->GetLinearVelocity();
    double relativeSpeed = Vector2d(pv.x - mv.x, pv.y - mv.y).Length() * PixelsPerMetre;
    return offset.x * m_LastAim.x + offset.y * m_LastAim.y > std::cos(0.08) && relativeSpeed < 30.0;
}

bool LevelBot::ChaserComing(const Level& level, const Vector2d& me) const {
    for (const auto& foe : level.enemies) {
        const auto* enemy = dynamic_cast<const Enemy*>(foe.get());
        if (enemy && !enemy->IsDead() && !enemy->IsFrozen() && enemy->state == Enemy::kChasing &&
            (enemy->GetPosition() - me).Length() < Enemy::kDormantDistancePx)
            return true;
    }
    return false;
}

void LevelBot::Log(const Level& level, const Player& player, const Target& target, size_t foes) const {
    static const char* const kGoals[] = {"prop", "foe", "exit", "heal", "wait"};
    Vector2d me = player.GetBody()->GetPosition();
    int seen = 0;
    double nearest = 1e9;
    for (const Foe& foe : LiveFoes(level)) {
        double d = (foe.positionPx - me).Length();
        nearest = std::min(nearest, d);
        if (d < kFoeSightPx && ClearShot(level, foe.positionPx, me)) ++seen;
    }
    std::fprintf(stderr, "throws=%d seen=%d nearest=%.0f ", m_Throws, seen, nearest);
    std::fprintf(
        stderr, "t=%ld %s at (%.0f,%.0f) hp=%d grab=%d goal=%s (%.0f,%.0f) foes=%zu path=%zu deaths=%d%s\n",
        m_Tick, level.levelName.ToUtf8().c_str(), me.x, me.y, player.health,
        static_cast<int>(player.grabState), kGoals[static_cast<int>(target.goal)], target.positionPx.x,
        target.positionPx.y, foes, m_Path.size(), m_Deaths, level.cleared ? " cleared" : "");
}
