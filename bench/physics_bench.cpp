// One physics step of a busy level through the engine's wrappers (actors, joints, the
// engine as contact listener with its queues and delivery) against the same world built
// with raw Box2D and no listener. Both worlds come from one layout and are stepped in
// turn, so they evolve alike and every step is timed in both.
// Prints the median microseconds per step of each and, last, "ratio: R" (wrapper / raw).
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

#include "engine/GameEngine.h"
#include "engine/physics/CollisionCategories.h"
#include "engine/physics/ContactListener.h"
#include "engine/physics/PhysicsActor.h"
#include "engine/physics/PhysicsRevoluteJoint.h"
#include "engine/platform/HeadlessPlatform.h"

namespace {
// Five rounds of 600 steps give 3000 timings for each world.
constexpr int kRounds = 5;
constexpr int kStepsPerRound = 600;
constexpr float kTimeStep = 1.0f / 60.0f;

// One free body in pixels and pixels per second. The wrapper world passes these numbers on as they
// are, while the raw world converts them with Metres.
struct BodyPlan {
    Vector2d positionPx;
    Vector2d velocityPx;
    double angle = 0;
    bool circle = false;
    double sizePx = 0;  // box side or circle radius
    uint16_t category = 0, mask = 0;
};

struct RagdollPlan {
    Vector2d originPx;
    Vector2d velocityPx;
};

// Part offsets (px) and sizes of a seven-body ragdoll: torso, head, two arms, two legs, item.
struct PartShape {
    // Offsets are from the ragdoll's origin. For a circle, w is the radius and h is not read.
    double x, y, w, h;
    bool circle;
};
constexpr PartShape kParts[7] = {{0, 0, 12, 14, false},  {0, -12, 5, 0, true},   {8, -2, 4, 14, false},
                                 {-8, -2, 4, 14, false}, {-3, 15, 4, 15, false}, {3, 15, 4, 15, false},
                                 {10, 10, 16, 8, false}};
// a and b are indices into kParts, so reordering that table means renumbering the joints. The
// anchors are in pixels, each relative to its own part's centre. For the head, the torso's (0, -7)
// meets (0, -12) + (0, 5), the same point. The arms and legs start a few pixels off their anchors,
// so the solver pulls them in. Part 6, the item, has no joint and moves freely.
struct JointPlan {
    int a, b;
    double ax, ay, bx, by;
};
constexpr JointPlan kJoints[5] = {{0, 1, 0, -7, 0, 5},
                                  {0, 2, 6, -5, 0, -7},
                                  {0, 3, -6, -5, 0, -7},
                                  {0, 4, -3, 6, 0, -7},
                                  {0, 5, 3, 6, 0, -7}};

struct Layout {
    std::vector<std::vector<Vector2d>> outline;
    std::vector<BodyPlan> props, enemies;
    BodyPlan player;
    std::vector<RagdollPlan> ragdolls;
};

// Walks the four sides in turn and returns 4 * perSide points. Each side includes its starting
// corner but leaves out its end, which is the next side's first point, so no corner appears twice
// and the loop is left open for the chain to close.
std::vector<Vector2d> JaggedRectangle(double left, double top, double width, double height, int perSide,
                                      std::mt19937& random) {
    std::vector<Vector2d> points;
    std::uniform_real_distribution<double> jitter(-6, 6);
    auto side = [&](Vector2d from, Vector2d to) {
        for (int i = 0; i < perSide; ++i) {
            Vector2d p = from + (to - from) * (static_cast<double>(i) / perSide);
            points.push_back(p + Vector2d(jitter(random), jitter(random)));
        }
    };
    Vector2d a(left, top), b(left + width, top), c(left + width, top + height), d(left, top + height);
    side(a, b);
    side(b, c);
    side(c, d);
    side(d, a);
    return points;
}

Layout MakeLayout() {
    // The fixed seed makes every run build the same level. All draws come from this one generator
    // in sequence, so adding, removing or moving one changes everything placed after it, and
    // timings from before and after such a change no longer compare.
    std::mt19937 random(1234);
    Layout layout;
    // 240 vertices of outer wall and four pillars of 40: a 400-vertex outline.
    layout.outline.push_back(JaggedRectangle(0, 0, 2400, 1600, 60, random));
    // The pillars start at x = 400, 850, 1300 and 1750 and span y from 600 to 900, give or take 6
    // of jitter. Props are placed above them (y up to 560), enemies and the player below (from
    // 940), so none of these starts inside a pillar.
    for (int i = 0; i < 4; ++i)
        layout.outline.push_back(JaggedRectangle(400 + i * 450, 600, 150, 300, 10, random));
    std::uniform_real_distribution<double> x(60, 2340), y(60, 560), speed(-250, 250), angle(0, 6.28);
    // Every third prop is a circle of radius 14 and the rest are boxes of side 28, so both kinds
    // are 28 px across: 20 circles and 40 boxes.
    for (int i = 0; i < 60; ++i) {
        layout.props.push_back({{x(random), y(random)},
                                {speed(random), speed(random)},
                                angle(random),
                                i % 3 == 0,
                                i % 3 == 0 ? 14.0 : 28.0,
                                CollisionCategory::Prop,
                                CollisionMask::Prop});
    }
    std::uniform_real_distribution<double> lowerY(960, 1540);
    // The speeds drawn here are replaced before the first world step, because both Step methods
    // set the enemies' velocities first. They still use up random numbers that the ragdolls'
    // speeds depend on.
    for (int i = 0; i < 20; ++i) {
        layout.enemies.push_back({{x(random), lowerY(random)},
                                  {speed(random), speed(random)},
                                  0,
                                  true,
                                  12,
                                  CollisionCategory::Enemy,
                                  CollisionMask::Enemy});
    }
    layout.player = {{1200, 940}, {0, 0}, 0, true, 12, CollisionCategory::Player, CollisionMask::Player};
    for (int i = 0; i < 10; ++i)
        layout.ragdolls.push_back({{200.0 + i * 220, 1100}, {speed(random), speed(random)}});
    return layout;
}

// What a game object listening for contacts does with them: very little.
class CountingOwner : public ContactListener {
public:
    void BeginContact(PhysicsActor*, PhysicsActor*) override { ++events; }
    void EndContact(PhysicsActor*, PhysicsActor*) override { ++events; }
    void ContactImpulse(PhysicsActor*, double impulse) override { strongest = std::max(strongest, impulse); }
    // The owner holds its actor and is also that actor's listener, so the two live and die
    // together.
    std::unique_ptr<PhysicsActor> actor;
    int events = 0;
    double strongest = 0;
};

// The busy level through the engine's wrappers, in the engine's world.
class WrapperWorld {
public:
    // Creates the level, props, enemies, player and ragdolls in the same order as RawWorld's
    // constructor. Box2D's contact order depends on creation order, so a change here needs the
    // same change there. The bodies go into the engine's world, which must have been started
    // first.
    explicit WrapperWorld(const Layout& layout) {
        m_Level = std::make_unique<PhysicsActor>(Vector2d(0, 0), 0, b2_staticBody);
        for (const auto& loop : layout.outline) m_Level->AddChainFixture(0, loop, 0, 1);
        m_Level->SetCollisionFilter(CollisionCategory::Level, CollisionMask::LevelOutline, 0);
        for (const BodyPlan& plan : layout.props) m_Props.push_back(MakeOwner(plan));
        for (const BodyPlan& plan : layout.enemies) m_Enemies.push_back(MakeOwner(plan));
        m_Player = MakeOwner(layout.player);
        for (const RagdollPlan& plan : layout.ragdolls) AddRagdoll(plan);
    }
    ~WrapperWorld() {
        m_Joints.clear();  // joints before the actors they join
    }

    // Velocities are set before the world steps, as in RawWorld::Step, with the same time step and
    // iteration counts. Delivering the contacts belongs to the timed work, since it is part of
    // what the wrappers cost.
    void Step(int step) {
        for (size_t i = 0; i < m_Enemies.size(); ++i) {
            Vector2d v = EnemyVelocity(step, static_cast<int>(i));
            m_Enemies[i]->actor->SetLinearVelocity(v.x, v.y);
        }
        GameEngine* engine = GameEngine::GetSingleton();
        engine->GetWorld()->Step(kTimeStep, 6, 2);
        engine->DeliverContacts();
    }

    static Vector2d EnemyVelocity(int step, int index) {
        // Each enemy runs one radian ahead of the one before it. Over 600 steps the phase grows by
        // 12 radians, nearly two turns. It depends only on step and index, so both worlds and all
        // rounds get the same velocities.
        double phase = step * 0.02 + index;
        return {std::cos(phase) * 120, std::sin(phase * 1.3) * 120};
    }

private:
    std::unique_ptr<CountingOwner> MakeOwner(const BodyPlan& plan) {
        auto owner = std::make_unique<CountingOwner>();
        owner->actor = std::make_unique<PhysicsActor>(plan.positionPx, plan.angle, b2_dynamicBody);
        if (plan.circle) {
            // Restitution 0.2, friction 0.5 and density 1 have to match what RawWorld::MakeBody
            // uses, or the two worlds drift apart.
            owner->actor->AddCircleFixture(plan.sizePx, 0, 0, 0.2, 0.5, 1);
        } else {
            owner->actor->AddBoxFixture(plan.sizePx, plan.sizePx, 0.2, 0.5, 1);
        }
        owner->actor->SetCollisionFilter(plan.category, plan.mask, 0);
        owner->actor->SetLinearVelocity(plan.velocityPx.x, plan.velocityPx.y);
        // The raw pointer stays valid when the owner is returned and stored in a vector, because
        // only the unique_ptr moves, not the object. Ragdoll parts get no listener.
        owner->actor->SetContactListener(owner.get());
        return owner;
    }

    void AddRagdoll(const RagdollPlan& plan) {
        // Plain pointers in kParts order for the joints to index, while m_RagdollParts takes
        // ownership. Its growth moves the unique_ptrs but leaves the actors where they are.
        std::vector<PhysicsActor*> parts;
        for (const PartShape& part : kParts) {
            auto actor =
                std::make_unique<PhysicsActor>(plan.originPx + Vector2d(part.x, part.y), 0, b2_dynamicBody);
            if (part.circle) {
                actor->AddCircleFixture(part.w, 0, 0, 0, 0.7, 1);
            } else {
                actor->AddBoxFixture(part.w, part.h, 0, 0.7, 1);
            }
            actor->SetCollisionFilter(CollisionCategory::Prop, CollisionMask::FreshRagdoll, 0);
            actor->SetLinearVelocity(plan.velocityPx.x, plan.velocityPx.y);
            parts.push_back(actor.get());
            m_RagdollParts.push_back(std::move(actor));
        }
        for (const JointPlan& joint : kJoints) {
            m_Joints.push_back(std::make_unique<PhysicsRevoluteJoint>(
                parts[joint.a], parts[joint.b], joint.ax, joint.ay, joint.bx, joint.by, 0.0));
        }
    }

    std::unique_ptr<PhysicsActor> m_Level;
    std::vector<std::unique_ptr<CountingOwner>> m_Props, m_Enemies;
    std::unique_ptr<CountingOwner> m_Player;
    std::vector<std::unique_ptr<PhysicsActor>> m_RagdollParts;
    std::vector<std::unique_ptr<PhysicsRevoluteJoint>> m_Joints;
};

// The same level written against Box2D directly.
class RawWorld {
public:
    explicit RawWorld(const Layout& layout) : m_World(b2Vec2(0, 0)) {
        b2BodyDef levelDef;
        b2Body* level = m_World.CreateBody(&levelDef);
        for (const auto& loop : layout.outline) {
            std::vector<b2Vec2> vertices;
            for (const Vector2d& p : loop) vertices.push_back(Metres(p));
            AddLoop(level, vertices);
            // Where Box2D's chains collide on one side only, the winding decides which. The wall
            // and the pillars are all wound the same way, but one is hit from inside and the
            // others from outside, so each loop is added in both directions.
            std::reverse(vertices.begin(), vertices.end());
            AddLoop(level, vertices);
        }
        for (const BodyPlan& plan : layout.props) MakeBody(plan);
        for (const BodyPlan& plan : layout.enemies) m_Enemies.push_back(MakeBody(plan));
        MakeBody(layout.player);
        for (const RagdollPlan& plan : layout.ragdolls) AddRagdoll(plan);
    }

    void Step(int step) {
        for (size_t i = 0; i < m_Enemies.size(); ++i) {
            Vector2d v = WrapperWorld::EnemyVelocity(step, static_cast<int>(i));
            m_Enemies[i]->SetLinearVelocity(Metres(v));
            // Box2D wakes a body only when the velocity it is given is not zero. Waking it
            // explicitly keeps every enemy simulated on every step.
            m_Enemies[i]->SetAwake(true);
        }
        m_World.Step(kTimeStep, 6, 2);
    }

private:
    // Uses 100 px to the metre for positions, anchors and velocities alike: 120 px/s becomes 1.2
    // m/s.
    static b2Vec2 Metres(const Vector2d& p) { return b2Vec2(float(p.x / 100), float(p.y / 100)); }

    static void AddLoop(b2Body* level, const std::vector<b2Vec2>& vertices) {
        b2ChainShape chain;
        chain.CreateLoop(vertices.data(), static_cast<int32>(vertices.size()));
        b2FixtureDef def;
        def.shape = &chain;
        def.friction = 0;
        b2Filter filter;
        filter.categoryBits = CollisionCategory::Level;
        filter.maskBits = CollisionMask::LevelOutline;
        // Filtered after creation, as the level does, so both worlds find their pairs in one order.
        level->CreateFixture(&def)->SetFilterData(filter);
    }

    b2Body* MakeDynamicBody(const Vector2d& positionPx, double angle) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position = Metres(positionPx);
        def.angle = float(angle);
        return m_World.CreateBody(&def);
    }

    static void AddFixture(b2Body* body, bool circle, double wPx, double hPx, float restitution,
                           float friction, uint16_t category, uint16_t mask) {
        // Both shapes are declared outside the branches because def.shape points at one of them
        // until CreateFixture clones it.
        b2CircleShape disc;
        b2PolygonShape box;
        b2FixtureDef def;
        if (circle) {
            disc.m_radius = float(wPx / 100);
            def.shape = &disc;
        } else {
            // SetAsBox takes half extents, hence 200 rather than 100: a side of 28 px gives 0.14
            // m, the same as the radius of a 14 px circle.
            box.SetAsBox(float(wPx / 200), float(hPx / 200));
            def.shape = &box;
        }
        def.restitution = restitution;
        def.friction = friction;
        def.density = 1;
        b2Filter filter;
        filter.categoryBits = category;
        filter.maskBits = mask;
        body->CreateFixture(&def)->SetFilterData(filter);
    }

    b2Body* MakeBody(const BodyPlan& plan) {
        b2Body* body = MakeDynamicBody(plan.positionPx, plan.angle);
        AddFixture(body, plan.circle, plan.sizePx, plan.sizePx, 0.2f, 0.5f, plan.category, plan.mask);
        body->SetLinearVelocity(Metres(plan.velocityPx));
        return body;
    }

    void AddRagdoll(const RagdollPlan& plan) {
        std::vector<b2Body*> parts;
        for (const PartShape& part : kParts) {
            b2Body* body = MakeDynamicBody(plan.originPx + Vector2d(part.x, part.y), 0);
            AddFixture(body, part.circle, part.w, part.h, 0, 0.7f, CollisionCategory::Prop,
                       CollisionMask::FreshRagdoll);
            body->SetLinearVelocity(Metres(plan.velocityPx));
            parts.push_back(body);
        }
        for (const JointPlan& joint : kJoints) {
            // Limits and motor stay off by default, and the two joined bodies do not collide with
            // each other. The reference angle stays 0, which fits because the parts are all
            // created at angle 0.
            b2RevoluteJointDef def;
            def.bodyA = parts[joint.a];
            def.bodyB = parts[joint.b];
            def.localAnchorA = Metres({joint.ax, joint.ay});
            def.localAnchorB = Metres({joint.bx, joint.by});
            m_World.CreateJoint(&def);
        }
    }

    b2World m_World;
    // Not owned: the bodies belong to m_World and go with it.
    std::vector<b2Body*> m_Enemies;
};

double MicrosecondsOf(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::micro>(d).count();
}

// Takes a copy because nth_element reorders it. The list must not be empty. For an even count this
// picks the upper of the two middle values, index 1500 of 3000.
double Median(std::vector<double> values) {
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}
}  // namespace

int main() {
    // The final 0 keeps a value already set in the environment, so the caller can choose other
    // drivers or another thread count.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("LP_NUM_THREADS", "2", 0);
    GameEngine::UsePlatform(std::make_unique<HeadlessPlatform>());
    GameEngine* engine = GameEngine::GetSingleton();
    if (!engine->StartUp()) {
        std::fprintf(stderr, "the headless engine could not start\n");
        return 1;
    }
    Layout layout = MakeLayout();
    std::vector<double> wrapperTimes, rawTimes;
    int bodies = 0, contacts = 0;
    // Both worlds are rebuilt from the one layout, so each round replays the same level from step
    // 0 instead of timing an ever more settled one.
    for (int round = 0; round < kRounds; ++round) {
        WrapperWorld wrapper(layout);
        RawWorld raw(layout);
        for (int step = 0; step < kStepsPerRound; ++step) {
            auto t0 = std::chrono::steady_clock::now();
            wrapper.Step(step);
            auto t1 = std::chrono::steady_clock::now();
            raw.Step(step);
            auto t2 = std::chrono::steady_clock::now();
            wrapperTimes.push_back(MicrosecondsOf(t1 - t0));
            rawTimes.push_back(MicrosecondsOf(t2 - t1));
        }
        // Read while the wrapper world is still alive. The layout accounts for 152 bodies: the
        // level, 60 props, 20 enemies, the player and 70 ragdoll parts.
        bodies = engine->GetWorld()->GetBodyCount();
        contacts = engine->GetWorld()->GetContactCount();
    }
    double wrapperMedian = Median(wrapperTimes), rawMedian = Median(rawTimes);
    std::printf("bodies: %d, contacts after %d steps: %d\n", bodies, kStepsPerRound, contacts);
    std::printf("wrapper step: %.1f us (median of %zu)\n", wrapperMedian, wrapperTimes.size());
    std::printf("raw step: %.1f us (median of %zu)\n", rawMedian, rawTimes.size());
    std::printf("ratio: %.3f\n", wrapperMedian / rawMedian);
    // By now the last WrapperWorld has left its scope, so its actors and joints are gone before
    // the engine shuts down.
    engine->ShutDown();
    GameEngine::DestroySingleton();
    return 0;
}
