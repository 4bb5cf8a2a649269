/*
 * Checks how contacts found in a physics step are queued and later handed to the listeners of the
 * actors involved. Step fills the dispatcher's queues without calling a listener; DeliverContacts
 * then empties them as begins, ends and impulses, in that order. Owner objects write what they
 * receive into one shared log, which the tests compare with the queues. Several tests destroy or
 * disable an owner between the step and the delivery, or from inside a handler, to show that no
 * record reaches a dead object. The last test leaves the delivery to the engine's own tick.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "PhysicsTestWorld.h"
#include "engine/physics/CollisionCategories.h"
#include "engine/physics/ContactDispatcher.h"
#include "engine/physics/ContactListener.h"

namespace {
// One callback as it was received. The pointers may outlive their objects, since tests destroy
// owners while the log lives on; compare them as addresses and follow one only while its owner is
// known to be alive.
struct Event {
    std::string kind;
    const void* listener;
    const PhysicsActor* own;
    const PhysicsActor* other;
    double impulse;
};

// A game object with one actor that records the events it receives.
class Owner : public ContactListener {
public:
    // The log is kept by reference and shared between owners, so it must outlive them. In the
    // fixture it is a member, while the owners are locals of the test bodies.
    Owner(std::vector<Event>& log, std::unique_ptr<PhysicsActor> body) : actor(std::move(body)), m_Log(log) {
        actor->SetContactListener(this);
    }
    void BeginContact(PhysicsActor* own, PhysicsActor* other) override {
        m_Log.push_back({"begin", this, own, other, 0});
        // Runs after the event is logged, so the log keeps the right order even when the hook
        // destroys another owner or ends a contact.
        if (onBegin) onBegin();
    }
    void EndContact(PhysicsActor* own, PhysicsActor* other) override {
        m_Log.push_back({"end", this, own, other, 0});
    }
    void ContactImpulse(PhysicsActor* own, double impulse) override {
        // An impulse names no other actor, hence the null pointer. This is also why it can still
        // be delivered when the other side is gone.
        m_Log.push_back({"impulse", this, own, nullptr, impulse});
        if (onImpulse) onImpulse();
    }

    std::unique_ptr<PhysicsActor> actor;
    std::function<void()> onBegin, onImpulse;

private:
    std::vector<Event>& m_Log;
};

class ContactDispatcherTest : public PhysicsTestWorld {
protected:
    ContactDispatcher& Dispatcher() const { return *Engine().GetContactDispatcher(); }

    // A circle of 20 px radius; placed overlapping another, the two touch in the first step.
    std::unique_ptr<Owner> MakeMovingOwner(const Vector2d& positionPx, double vxPx) {
        auto owner = std::make_unique<Owner>(log, MakeCircle(positionPx, 20));
        owner->actor->SetLinearVelocity(vxPx, 0);
        return owner;
    }

    std::vector<Event> log;
};

TEST_F(ContactDispatcherTest, BeginWithOneListeningBodyQueuesExactlyOneRecord) {
    // The wall has no listener, so the contact yields one record instead of one for each side.
    auto ball = MakeMovingOwner({0, 0}, 600);
    auto wall = MakeBox({25, 0}, 20, b2_staticBody);
    Step();
    ASSERT_EQ(Dispatcher().GetBeginQueue().size(), 1u);
    const ContactDispatcher::ContactRecord& record = Dispatcher().GetBeginQueue()[0];
    EXPECT_EQ(record.listener, ball.get());
    EXPECT_EQ(record.own, ball->actor.get());
    EXPECT_EQ(record.other, wall.get());
    // Nothing reaches the listener inside the step.
    EXPECT_TRUE(log.empty());
}

TEST_F(ContactDispatcherTest, DeliveryRunsBeginsThenEndsThenImpulsesAndEmptiesTheQueues) {
    // The centres are 35 px apart and the radii add up to 40, so the circles overlap from the
    // start. Both have listeners, which gives two begin records for one contact.
    auto left = MakeMovingOwner({0, 0}, 300);
    auto right = MakeMovingOwner({35, 0}, -300);
    Step();
    ASSERT_EQ(Dispatcher().GetBeginQueue().size(), 2u);
    ASSERT_FALSE(Dispatcher().GetImpulseQueue().empty());
    Engine().DeliverContacts();
    ASSERT_GE(log.size(), 4u);
    EXPECT_EQ(log[0].kind, "begin");
    EXPECT_EQ(log[1].kind, "begin");
    // Each side hears about the contact with itself as own actor.
    EXPECT_EQ(log[0].own, static_cast<Owner*>(const_cast<void*>(log[0].listener))->actor.get());
    EXPECT_EQ(log[0].other, log[1].own);
    EXPECT_EQ(log[2].kind, "impulse");
    EXPECT_EQ(log[3].kind, "impulse");
    // Exact equality is right here: both sides are told the same sum for the contact, not two
    // separately computed values.
    EXPECT_EQ(log[2].impulse, log[3].impulse);
    EXPECT_GT(log[2].impulse, ContactDispatcher::kImpulseThreshold);
    EXPECT_TRUE(Dispatcher().GetBeginQueue().empty());
    EXPECT_TRUE(Dispatcher().GetImpulseQueue().empty());

    // Pulled apart, the two get their end contacts.
    left->actor->GetBody()->SetTransform(b2Vec2(-5, 0), 0);
    // Cleared so that the count below covers the separation alone. Moving the body does not
    // deliver anything by itself; the next step finds the contact gone and queues the ends.
    log.clear();
    Step();
    Engine().DeliverContacts();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].kind, "end");
    EXPECT_EQ(log[1].kind, "end");
}

TEST_F(ContactDispatcherTest, EndContactOfADestroyedActorQueuesNothing) {
    auto ball = MakeMovingOwner({0, 0}, 0);
    auto crate = MakeBox({30, 0}, 30, b2_staticBody);
    Step();
    // Delivering the begin first proves that the contact existed. Without it, an empty end queue
    // after the crate's destruction would show nothing.
    Engine().DeliverContacts();
    ASSERT_FALSE(log.empty());
    ASSERT_EQ(log[0].kind, "begin");
    // Destroying the crate ends its contact inside the library; the ball is not told.
    crate.reset();
    EXPECT_TRUE(Dispatcher().GetEndQueue().empty());
}

struct ImpulseCase {
    const char* name;
    int pointCount;
    // Both values are put into the impulse whatever the point count, so a case can place a large
    // second value where it must be ignored.
    float first, second;
    bool reported;
};

class ContactDispatcherImpulse : public ContactDispatcherTest,
                                 public testing::WithParamInterface<ImpulseCase> {};

// Calls OnPostSolve by hand with chosen impulses. The contact is taken from a real step, because
// Box2D creates its contacts itself and the dispatcher needs one with fixtures and a manifold; its
// point count is then overwritten.
TEST_P(ContactDispatcherImpulse, SumsTheManifoldsNormalImpulsesAgainstTheThreshold) {
    const ImpulseCase& c = GetParam();
    auto ball = MakeMovingOwner({0, 0}, 0);
    auto crate = MakeBox({30, 0}, 30);
    Step();
    b2Contact* contact = World()->GetContactList();
    ASSERT_NE(contact, nullptr);
    contact->GetManifold()->pointCount = c.pointCount;
    b2ContactImpulse impulse{};
    impulse.normalImpulses[0] = c.first;
    impulse.normalImpulses[1] = c.second;
    impulse.count = c.pointCount;
    // The step may already have queued impulses of its own, so the test checks the growth of the
    // queue, not its size.
    size_t before = Dispatcher().GetImpulseQueue().size();
    Dispatcher().OnPostSolve(contact, &impulse);
    ASSERT_EQ(Dispatcher().GetImpulseQueue().size(), before + (c.reported ? 1 : 0));
    if (c.reported) {
        const ContactDispatcher::ImpulseRecord& record = Dispatcher().GetImpulseQueue().back();
        // The sum is formed in double: 0.25 and 0.5 give 0.75 for TwoPoints. A second value counts
        // only when the manifold has two points.
        EXPECT_DOUBLE_EQ(record.impulseA,
                         static_cast<double>(c.first) + (c.pointCount == 2 ? c.second : 0.0f));
        EXPECT_EQ(record.impulseA, record.impulseB);
    }
}

// A sum of 1e-5 is not reported, whether it comes from one point or from two halves, while 1.1e-5
// is. SecondIgnoredWithOnePoint adds up to 0 despite the 0.5 in its second slot.
INSTANTIATE_TEST_SUITE_P(Sums, ContactDispatcherImpulse,
                         testing::Values(ImpulseCase{"ExactlyTheThreshold", 1, 1e-5f, 0, false},
                                         ImpulseCase{"TwoHalvesOfTheThreshold", 2, 0.5e-5f, 0.5e-5f, false},
                                         ImpulseCase{"JustAbove", 1, 1.1e-5f, 0, true},
                                         ImpulseCase{"TwoPoints", 2, 0.25f, 0.5f, true},
                                         ImpulseCase{"SecondIgnoredWithOnePoint", 1, 0, 0.5f, false},
                                         ImpulseCase{"NoPoints", 0, 0.5f, 0.5f, false}),
                         [](const testing::TestParamInfo<ImpulseCase>& info) {
                             return std::string(info.param.name);
                         });

struct FilterCase {
    const char* name;
    uint16_t categoryA, maskA, categoryB, maskB;
    bool collide;
};

class ContactDispatcherCategories : public ContactDispatcherTest,
                                    public testing::WithParamInterface<FilterCase> {};

TEST_P(ContactDispatcherCategories, PairsTouchOnlyWhenEachIsInTheOthersMask) {
    const FilterCase& c = GetParam();
    auto a = MakeMovingOwner({0, 0}, 300);
    auto b = MakeMovingOwner({35, 0}, -300);
    // Group 0 leaves the decision to categories and masks; in Box2D two fixtures sharing a
    // non-zero group would skip them. The filters are in place before the first step, so no
    // contact is made under the default ones.
    a->actor->SetCollisionFilter(c.categoryA, c.maskA, 0);
    b->actor->SetCollisionFilter(c.categoryB, c.maskB, 0);
    // The bodies close in at 600 px/s, so if nothing stops them they cross the 35 px between them
    // in about 0.06 s. The thirty steps leave time for that, which the position check below relies
    // on.
    Step(30);
    Engine().DeliverContacts();
    bool touched = !log.empty();
    EXPECT_EQ(touched, c.collide);
    // Bodies that do not collide pass through each other.
    EXPECT_EQ(a->actor->GetPosition().x < b->actor->GetPosition().x, c.collide);
}

using namespace CollisionCategory;
// One unwilling side is enough. In SawPassesProp both bodies are in category Prop and the second
// one's mask accepts Prop, as PropHitsProp shows, yet they pass through each other because the
// saw's mask lacks it.
INSTANTIATE_TEST_SUITE_P(
    Table, ContactDispatcherCategories,
    testing::Values(
        FilterCase{"PropHitsProp", Prop, CollisionMask::Prop, Prop, CollisionMask::Prop, true},
        FilterCase{"SawPassesProp", Prop, CollisionMask::Saw, Prop, CollisionMask::Prop, false},
        FilterCase{"SawPassesEnemy", Prop, CollisionMask::Saw, Enemy, CollisionMask::Enemy, false},
        FilterCase{"SawHitsLevel", Prop, CollisionMask::Saw, Level, CollisionMask::LevelOutline, true},
        FilterCase{"SawHitsPlayer", Prop, CollisionMask::Saw, Player, CollisionMask::Player, true},
        FilterCase{"GrenadePassesProp", Grenade, CollisionMask::Grenade, Prop, CollisionMask::Prop, false},
        FilterCase{"GrenadeHitsGrenade", Grenade, CollisionMask::Grenade, Grenade, CollisionMask::Grenade,
                   true},
        FilterCase{"StuckSawTouchesNothing", Prop, CollisionMask::Nothing, Player, CollisionMask::Player,
                   false},
        FilterCase{"FreshRagdollHitsPlayer", Prop, CollisionMask::FreshRagdoll, Player, CollisionMask::Player,
                   true},
        FilterCase{"SettledRagdollPassesEnemy", SettledRagdoll, CollisionMask::SettledRagdoll, Enemy,
                   CollisionMask::Enemy, false}),
    [](const testing::TestParamInfo<FilterCase>& info) { return std::string(info.param.name); });

// The records of an owner destroyed after the step but before delivery point at freed
// memory; under AddressSanitizer any of them reaching a handler fails the test.
TEST_F(ContactDispatcherTest, OwnerDestroyedBeforeDeliveryHearsNothingAndIsNamedToNoOne) {
    auto survivor = MakeMovingOwner({0, 0}, 300);
    auto doomed = MakeMovingOwner({35, 0}, -300);
    Step();
    ASSERT_EQ(Dispatcher().GetBeginQueue().size(), 2u);
    // Taken before the reset and used for comparison alone; neither address may be followed
    // afterwards.
    const void* doomedAddress = doomed.get();
    const PhysicsActor* doomedActor = doomed->actor.get();
    doomed.reset();
    Engine().DeliverContacts();
    for (const Event& event : log) {
        EXPECT_NE(event.listener, doomedAddress) << event.kind;
        EXPECT_NE(event.other, doomedActor) << event.kind;
    }
    // The survivor keeps its own impulse: it names no one else.
    ASSERT_FALSE(log.empty());
    // The survivor's begin is dropped as well, since it would have to name the destroyed actor.
    // That makes the impulse the first event in the log.
    EXPECT_EQ(log[0].kind, "impulse");
    EXPECT_EQ(log[0].listener, survivor.get());
}

TEST_F(ContactDispatcherTest, OwnerDestroyedByAHandlerDuringDeliveryGetsNoFurtherRecords) {
    auto a = MakeMovingOwner({0, 0}, 300);
    auto b = MakeMovingOwner({35, 0}, -300);
    Step();
    ASSERT_EQ(Dispatcher().GetBeginQueue().size(), 2u);
    // Whichever hears first destroys the other.
    Owner* killer = static_cast<Owner*>(Dispatcher().GetBeginQueue()[0].listener);
    // A reference to the owning pointer, so the handler destroys the real object and not a copy.
    // Which side hears first depends on the order in the queue, so it is looked up instead of
    // assumed.
    std::unique_ptr<Owner>& victim = killer == a.get() ? b : a;
    const PhysicsActor* killerActor = killer->actor.get();
    const void* victimAddress = victim.get();
    killer->onBegin = [&victim] { victim.reset(); };
    Engine().DeliverContacts();
    for (const Event& event : log) EXPECT_NE(event.listener, victimAddress) << event.kind;
    ASSERT_EQ(log[0].kind, "begin");
    EXPECT_EQ(log[0].own, killerActor);
    // The killer still gets its impulse after the other side has died in the middle of the
    // delivery, so the remaining records are filtered, not thrown away.
    EXPECT_EQ(log.back().kind, "impulse");
}

TEST_F(ContactDispatcherTest, ImpulseHandlerDestroyingTheOtherSideStopsItsHalf) {
    auto a = MakeMovingOwner({0, 0}, 300);
    auto b = MakeMovingOwner({35, 0}, -300);
    Step();
    ASSERT_EQ(Dispatcher().GetImpulseQueue().size(), 1u);
    // One impulse record serves both sides, with A told first. Destroying B's owner from A's
    // handler therefore tests that the listener is checked again between the two halves of a
    // single record.
    Owner* first = static_cast<Owner*>(Dispatcher().GetImpulseQueue()[0].listenerA);
    std::unique_ptr<Owner>& other = first == a.get() ? b : a;
    first->onImpulse = [&other] { other.reset(); };
    Engine().DeliverContacts();
    int impulses = 0;
    for (const Event& event : log) {
        // Both owners received their begins before the first impulse, so the other one does appear
        // in the log; the listener check has to be limited to impulses.
        if (event.kind != "impulse") continue;
        ++impulses;
        EXPECT_EQ(event.listener, first);
    }
    EXPECT_EQ(impulses, 1);
    EXPECT_EQ(other, nullptr);
}

TEST_F(ContactDispatcherTest, BodyDisabledByAHandlerReportsItsEndInTheSameDelivery) {
    auto ball = MakeMovingOwner({0, 0}, 0);
    auto crate = std::make_unique<Owner>(log, MakeBox({30, 0}, 30));
    // Disabling a body makes Box2D destroy its contacts at once, which queues ends while the
    // begins are still being delivered. It is allowed here because the world is not locked outside
    // a step.
    ball->onBegin = [&crate] { crate->actor->GetBody()->SetEnabled(false); };
    Step();
    Engine().DeliverContacts();
    int ends = 0;
    for (const Event& event : log) ends += event.kind == "end";
    // One for each side. They arrive in the same call because ends are handed out after the
    // begins.
    EXPECT_EQ(ends, 2);
    EXPECT_TRUE(Dispatcher().GetEndQueue().empty());
}

// The engine delivers after the game's tick, outside the step, once per tick.
class SteppingGame : public AbstractGame {
public:
    // The game steps the world itself, so the contacts are queued inside Tick and nothing here
    // delivers them.
    void Tick(double deltaTime) override {
        GameEngine::GetSingleton()->GetWorld()->Step(static_cast<float>(deltaTime), 6, 2);
        ++ticks;
    }
    int ticks = 0;
};

class LockCheckingOwner : public Owner {
public:
    using Owner::Owner;
    void BeginContact(PhysicsActor* own, PhysicsActor* other) override {
        // Or-ed with the earlier value, so a single call during a locked step is remembered even
        // if later calls come outside one.
        lockedDuringDelivery = lockedDuringDelivery || GameEngine::GetSingleton()->GetWorld()->IsLocked();
        Owner::BeginContact(own, other);
    }
    bool lockedDuringDelivery = false;
};

TEST(ContactDelivery, TheEngineDeliversAfterTheGamesTickOutsideTheStep) {
    auto* game = new SteppingGame;
    HeadlessEngine headless(game);
    std::vector<Event> log;
    // Created after the engine, so these actors are destroyed before it when the test ends.
    auto ball = std::make_unique<LockCheckingOwner>(log, PhysicsTestWorld::MakeCircle({0, 0}, 20));
    ball->actor->SetLinearVelocity(600, 0);
    PhysicsActor wall({25, 0}, 0, b2_staticBody);
    wall.AddBoxFixture(20, 20, 0, 0, 1);
    headless.RunTicks(1);
    EXPECT_EQ(game->ticks, 1);
    // The test never calls DeliverContacts, so a filled log shows that the engine did so within
    // the same tick that stepped the world.
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log[0].kind, "begin");
    EXPECT_FALSE(ball->lockedDuringDelivery);
    EXPECT_TRUE(headless.Engine().GetContactDispatcher()->GetBeginQueue().empty());
}
}  // namespace
