/*
 * Joins two overlapping bodies with revolute and prismatic wrappers and checks the library joint
 * each one makes: anchors, axis, and no limit or motor. The rest covers lifetime: a joint goes
 * when its wrapper or either of its bodies goes, whichever is first, and the wrapper then holds
 * null.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "PhysicsTestWorld.h"
#include "engine/physics/PhysicsPrismaticJoint.h"
#include "engine/physics/PhysicsRevoluteJoint.h"

namespace {
class PhysicsJointTest : public PhysicsTestWorld {
protected:
    // These members are built after the base class, so the engine exists before them and outlives
    // them. The torso spans y from 90 to 110 and the head 83 to 93, an overlap of 3 px.
    std::unique_ptr<PhysicsActor> torso = MakeBox({100, 100}, 20);
    std::unique_ptr<PhysicsActor> head = MakeCircle({100, 88}, 5);
};

TEST_F(PhysicsJointTest, RevoluteJointTakesPixelAnchorsAndNoLimitOrMotor) {
    // Anchors are relative to each body, and here they meet at one world point: 100 - 7 and 88 + 5
    // are both 93.
    PhysicsRevoluteJoint neck(torso.get(), head.get(), 0, -7, 0, 5, 0.25);
    b2RevoluteJoint* joint = neck.GetJoint();
    ASSERT_NE(joint, nullptr);
    EXPECT_EQ(joint->GetBodyA(), torso->GetBody());
    EXPECT_EQ(joint->GetBodyB(), head->GetBody());
    EXPECT_FLOAT_EQ(joint->GetLocalAnchorA().y, -0.07f);
    EXPECT_FLOAT_EQ(joint->GetLocalAnchorB().y, 0.05f);
    EXPECT_FLOAT_EQ(joint->GetReferenceAngle(), 0.25f);
    EXPECT_FALSE(joint->GetCollideConnected());
    EXPECT_FALSE(joint->IsLimitEnabled());
    EXPECT_FALSE(joint->IsMotorEnabled());
}

TEST_F(PhysicsJointTest, PrismaticJointNormalisesTheAxisInAsFrame) {
    PhysicsPrismaticJoint hold(torso.get(), head.get(), 25, 0, 0, 0, 1, 1);
    b2PrismaticJoint* joint = hold.GetJoint();
    ASSERT_NE(joint, nullptr);
    EXPECT_FLOAT_EQ(joint->GetLocalAnchorA().x, 0.25f);
    EXPECT_FLOAT_EQ(joint->GetLocalAxisA().x, static_cast<float>(std::sqrt(0.5)));
    EXPECT_FLOAT_EQ(joint->GetLocalAxisA().y, static_cast<float>(std::sqrt(0.5)));
    EXPECT_EQ(joint->GetReferenceAngle(), 0.0f);
    EXPECT_FALSE(joint->GetCollideConnected());
    EXPECT_FALSE(joint->IsLimitEnabled());
    EXPECT_FALSE(joint->IsMotorEnabled());
}

// A zero axis has no length to divide by and NaN would spread into the joint, so both are replaced
// by (1, 0) and the joint is still made.
TEST_F(PhysicsJointTest, DegenerateAxisFallsBackToAsXAxis) {
    double nan = std::numeric_limits<double>::quiet_NaN();
    for (auto [x, y] : {std::pair{0.0, 0.0}, std::pair{nan, 1.0}}) {
        PhysicsPrismaticJoint hold(torso.get(), head.get(), 0, 0, 0, 0, x, y);
        ASSERT_NE(hold.GetJoint(), nullptr);
        EXPECT_EQ(hold.GetJoint()->GetLocalAxisA(), b2Vec2(1, 0));
    }
}

TEST_F(PhysicsJointTest, JoinedBodiesDoNotCollideWithEachOther) {
    // The head overlaps the torso; joined, no contact between them is ever made.
    PhysicsRevoluteJoint neck(torso.get(), head.get(), 0, -7, 0, 5, 0);
    Step(5);
    EXPECT_EQ(World()->GetContactCount(), 0);
}

TEST_F(PhysicsJointTest, DestroyingTheWrapperDestroysTheJoint) {
    {
        PhysicsRevoluteJoint neck(torso.get(), head.get(), 0, 0, 0, 0, 0);
        PhysicsPrismaticJoint hold(torso.get(), head.get(), 0, 0, 0, 0, 1, 0);
        EXPECT_EQ(World()->GetJointCount(), 2);
    }
    EXPECT_EQ(World()->GetJointCount(), 0);
}

// The library removes a body's joints with it; the wrapper destroyed afterwards must not
// destroy its joint again (a double free under AddressSanitizer).
TEST_F(PhysicsJointTest, ActorDestroyedBeforeItsJointLeavesTheWrapperEmpty) {
    // The head is the second body of one joint and the first of the other, so its removal is
    // tested from both ends.
    auto neck = std::make_unique<PhysicsRevoluteJoint>(torso.get(), head.get(), 0, -7, 0, 5, 0);
    auto hold = std::make_unique<PhysicsPrismaticJoint>(head.get(), torso.get(), 0, 0, 0, 0, 1, 0);
    head.reset();
    EXPECT_EQ(neck->GetJoint(), nullptr);
    EXPECT_EQ(hold->GetJoint(), nullptr);
    EXPECT_EQ(World()->GetJointCount(), 0);
    neck.reset();
    hold.reset();
    Step();
}

// The library asserts that a joint's two bodies differ, so the wrapper has to refuse before
// calling it and stay empty.
TEST_F(PhysicsJointTest, JointOfAnActorWithItselfIsNotMade) {
    PhysicsRevoluteJoint self(torso.get(), torso.get(), 0, 0, 0, 0, 0);
    PhysicsPrismaticJoint missing(torso.get(), nullptr, 0, 0, 0, 0, 1, 0);
    EXPECT_EQ(self.GetJoint(), nullptr);
    EXPECT_EQ(missing.GetJoint(), nullptr);
    EXPECT_EQ(World()->GetJointCount(), 0);
}
}  // namespace
