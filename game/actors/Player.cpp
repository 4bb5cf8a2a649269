/*
 * Turns keyboard and mouse input into forces on a round physics body, and keeps the player's
 * health, stamina and grab-device state. `Tick` handles sprint, movement, device buttons and the
 * launch pose in that order, then applies drag whether or not the player is alive. `SetGrabState`
 * is where a device state gets its pose frame and sounds. `Paint` also touches the simulation: it
 * turns the body to the cursor.
 */
#include "game/actors/Player.h"

#include <cmath>

#include "engine/Bitmap.h"
#include "engine/GameEngine.h"
#include "engine/Keys.h"
#include "engine/Sound.h"
#include "engine/StateHash.h"
#include "engine/physics/CollisionCategories.h"
#include "engine/physics/PhysicsActor.h"

namespace {
constexpr double kBodyRadiusPx = 10.0;
constexpr double kBodyDensity = 2.0;
constexpr double kWalkForce = 30000.0;
constexpr double kSprintForce = 40000.0;
// With this drag the steady speeds are 30000 / 120 = 250 px/s walking, about 333 sprinting.
constexpr double kDrag = 120.0;
// Sprint figures are per tick: a full 100 of stamina lasts about 667 ticks of sprinting and, once
// recovery has run out, refills from 0 in 200.
constexpr double kSprintCost = 0.15;
constexpr double kStaminaRefill = 0.5;
constexpr double kRecoveryCountdown = 0.3;
// Below this speed (px/s) a held sprint key costs nothing.
constexpr double kSprintMinimumSpeed = 10.0;
// Below this speed (px/s) the feet stand still and are not drawn.
constexpr double kFeetMinimumSpeed = 30.0;
// In animation frames per tick: walking at 250 px/s adds 0.3125, so a feet frame lasts a little
// over three ticks.
constexpr double kWalkPhasePerSpeed = 1.0 / 800.0;
constexpr int kHitDamage = 25;
constexpr int kNearDeathHealth = 25;
constexpr double kHitShakeSeconds = 0.2;
constexpr double kShakeJitterPx = 30.0;
constexpr double kTickSeconds = 1.0 / 60.0;
constexpr int kFrameWidth = 13;
constexpr int kFrameHeight = 33;
constexpr int kFeetFrameWidth = 8;
constexpr int kFeetFrameHeight = 23;
constexpr int kFeetFrames = 9;
// The sprite's body centre, and how far behind it along the aim the feet are.
constexpr double kSpriteCentreX = 6.5;
constexpr double kSpriteCentreY = 18.0;
constexpr double kFeetBehindPx = 9.0;
// The launch pose lasts until the timer, set to 6, has counted down to 1: five ticks.
constexpr double kLaunchPoseTicks = 6.0;

/// A rotation that takes the x axis to the unit vector `direction`.
Matrix2x3 RotationTowards(const Vector2d& direction) {
    // The first pair is where the x axis goes, the second where the y axis goes. For (0, 1) they
    // are (0, 1) and (-1, 0), a quarter turn clockwise on a screen whose y runs down.
    return {direction.x, direction.y, -direction.y, direction.x, 0.0, 0.0};
}

/// The animation frame of the feet strip for a walk phase.
int FeetFrameOf(double walkPhase) {
    double whole = std::floor(walkPhase);
    // The remainder is taken before the cast, so a long walk cannot overflow the int. A phase of
    // 20.7 gives frame 2; `fmod` keeps the sign, so -1 gives -1 and the next line makes it 8.
    int frame = static_cast<int>(std::fmod(whole, static_cast<double>(kFeetFrames)));
    return frame < 0 ? frame + kFeetFrames : frame;
}
}  // namespace

Player::Player() {
    m_Body = std::make_unique<PhysicsActor>(Vector2d(0.0, 0.0), 0.0, b2_dynamicBody);
    m_Body->AddCircleFixture(kBodyRadiusPx, 0.0, 0.0, 0.0, 0.0, kBodyDensity);
    // Collisions must not spin the player; the angle is set from the aim in `Paint`.
    m_Body->GetBody()->SetFixedRotation(true);
    m_Body->SetCollisionFilter(CollisionCategory::Player, CollisionMask::Player, 0);

    m_BodySprite = std::make_unique<Bitmap>(String("Resources/vessik.png"));
    m_FeetSprite = std::make_unique<Bitmap>(String("Resources/vessik_feet.png"));
    m_HoldSound = std::make_unique<Sound>(String("Resources/Phys/phys_hold.wav"));
    m_LaunchSound = std::make_unique<Sound>(String("Resources/Phys/phys_launch.wav"));
    m_PullSound = std::make_unique<Sound>(String("Resources/Phys/phys_pull.wav"));
    m_PickupSound = std::make_unique<Sound>(String("Resources/Phys/phys_pickup.wav"));
    m_DropSound = std::make_unique<Sound>(String("Resources/Phys/phys_drop.wav"));
    m_SprintSound = std::make_unique<Sound>(String("Resources/Player/sprint.wav"));
    m_HurtSound = std::make_unique<Sound>(String("Resources/Player/hurt.wav"));
    m_NearDeathSound = std::make_unique<Sound>(String("Resources/Player/near_death.wav"));
    m_HealSound = std::make_unique<Sound>(String("Resources/Player/heal.wav"));

    GameEngine* engine = GameEngine::GetSingleton();
    screenCentre = Vector2d(engine->GetWidth() / 2, engine->GetHeight() / 2);
    // Has to follow the loading of the sounds, because entering idle stops the hold sound.
    SetGrabState(GrabIdle);
}

Player::~Player() = default;

Vector2d Player::BodyCentre() const {
    return m_Body->GetPosition();
}

Vector2d Player::Velocity() const {
    b2Vec2 v = m_Body->GetBody()->GetLinearVelocity();
    // Box2D works in metres per second, while the speeds and forces in this class are in pixels.
    return {v.x * PixelsPerMetre, v.y * PixelsPerMetre};
}

void Player::Tick(const Vector2d& mousePositionPx) {
    mousePosition = mousePositionPx;
    double speed = Velocity().Length();
    walkPhase += speed * kWalkPhasePerSpeed;
    // A dead player takes no input, but the code after this block still runs, so the body slows
    // down and the shake fades.
    if (health > 0) {
        double force = kWalkForce;
        HandleSprint(speed, force);
        ApplyMovementForce(force);
        HandleDeviceButtons();
        CountDownLaunchPose();
        if (grabState == GrabHolding) PlaySound(*m_HoldSound);
    }
    // Cleared after the buttons were handled, so a consumed press blocks a pull for one tick only.
    m_RightPressConsumed = false;
    if (shake > 0) shake -= kTickSeconds;
    Vector2d v = Velocity();
    // Drag grows with speed and so caps it: at 250 px/s it is 30000, exactly the walking force.
    m_Body->ApplyForce(-v.x * kDrag, -v.y * kDrag, 0.0, 0.0);
}

// `force` comes in as the walking force and is raised only on a tick that really sprints. Standing
// still with the key held costs nothing and lets recovery go on.
void Player::HandleSprint(double speed, double& force) {
    GameEngine* engine = GameEngine::GetSingleton();
    if (engine->IsKeyboardKeyPressed(VK_LSHIFT) && stamina > 0) {
        sprinting = true;
        PlaySound(*m_SprintSound);
    }
    if (engine->IsKeyboardKeyReleased(VK_LSHIFT)) sprinting = false;

    if (sprinting && speed > kSprintMinimumSpeed) {
        stamina -= kSprintCost;
        force = kSprintForce;
        // Each sprinting tick restarts the wait, so refilling begins only after 20 / 0.3, about 67
        // ticks, without sprinting.
        sprintRecovery = sprintRecoveryTime;
    } else if (sprintRecovery == 0) {
        stamina += kStaminaRefill;
    } else {
        sprintRecovery -= kRecoveryCountdown;
    }

    // Running dry also ends the sprint, otherwise the next tick would sprint on with no stamina.
    if (stamina < 0) {
        stamina = 0;
        sprinting = false;
    }
    if (stamina > maxStamina) stamina = maxStamina;
    // The exact 0 written here is what the `sprintRecovery == 0` test above relies on; steps of
    // 0.3 would usually jump past it.
    if (sprintRecovery < 0) sprintRecovery = 0;
    if (sprintRecovery > sprintRecoveryTime) sprintRecovery = sprintRecoveryTime;
}

void Player::ApplyMovementForce(double force) {
    GameEngine* engine = GameEngine::GetSingleton();
    bool azerty = engine->m_AzertyLayout;
    Vector2d d;
    // Opposite keys cancel out: D sets x to 1 and the left key takes 1 away, and up and down work
    // the same way. D has to come first because it assigns the whole vector.
    if (engine->IsKeyboardKeyDown('D')) d = Vector2d(1.0, 0.0);
    if (engine->IsKeyboardKeyDown(azerty ? 'Q' : 'A')) d.x -= 1.0;
    if (engine->IsKeyboardKeyDown(azerty ? 'Z' : 'W')) d.y = -1.0;
    if (engine->IsKeyboardKeyDown('S')) d.y += 1.0;
    // Keeps diagonals from being faster: (1, -1) becomes about (0.71, -0.71). With no key down the
    // vector stays zero and no force acts.
    d = d.NormalisedOrZero();
    m_Body->ApplyForce(d.x * force, d.y * force, 0.0, 0.0);
}

void Player::HandleDeviceButtons() {
    GameEngine* engine = GameEngine::GetSingleton();
    // A press may interrupt the launch pose, but not a hold, nor may it pull again right after the
    // same press dropped a prop.
    if (engine->IsMouseButtonPressed(VK_RBUTTON) && grabState != GrabHolding && !m_RightPressConsumed) {
        grabState = GrabPulling;
        SetGrabState(GrabPulling);
    }
    // Only a pull ends on release; a held prop or a launch pose is left as it is.
    if (engine->IsMouseButtonReleased(VK_RBUTTON) && grabState == GrabPulling) {
        grabState = GrabIdle;
        SetGrabState(GrabIdle);
    }
}

void Player::CountDownLaunchPose() {
    if (launchTimer <= 0) return;
    // The timer is a double but holds whole numbers only, so comparing it with 1 is exact.
    launchTimer -= 1;
    // Only the launch pose ends here: a press of the right button during it started a pull.
    if (launchTimer == 1 && grabState == GrabLaunching) {
        grabState = GrabIdle;
        SetGrabState(GrabIdle);
    }
}

Vector2d Player::GetPosition() const {
    Vector2d p = BodyCentre();
    // A hit sets the shake to 0.2, which is up to 6 px on each axis and fades over 12 ticks. The
    // threshold ignores what rounding may leave after the last subtraction.
    if (shake > 0.001) {
        // Drawn in two statements so that x gets the first number and y the second. Each call
        // during a shake uses up two draws.
        int r1 = GameEngine::Random();
        int r2 = GameEngine::Random();
        p.x += ((r1 % 200) - 100) / 100.0 * kShakeJitterPx * shake;
        p.y += ((r2 % 200) - 100) / 100.0 * kShakeJitterPx * shake;
    }
    return p;
}

void Player::SetGrabState(GrabState state) {
    grabState = state;
    // The poses lie side by side, 13 px wide, and not in the order of the enum: idle is 0 there
    // but takes the fourth column, 39 to 52.
    switch (state) {
        case GrabHolding:
            frameRect = {0, 0, kFrameWidth, kFrameHeight};
            PlaySound(*m_PickupSound);
            break;
        case GrabLaunching:
            frameRect = {kFrameWidth, 0, 2 * kFrameWidth, kFrameHeight};
            m_HoldSound->Stop();
            // Stopped first so that a quick second launch is heard from its start.
            m_LaunchSound->Stop();
            PlaySound(*m_LaunchSound);
            launchTimer = kLaunchPoseTicks;
            break;
        case GrabPulling:
            frameRect = {2 * kFrameWidth, 0, 3 * kFrameWidth, kFrameHeight};
            PlaySound(*m_PullSound);
            break;
        case GrabIdle:
            frameRect = {3 * kFrameWidth, 0, 4 * kFrameWidth, kFrameHeight};
            m_HoldSound->Stop();
            break;
    }
}

void Player::PlayDropSound() {
    RestartSound(*m_DropSound);
}

void Player::Hit(const Vector2d& direction) {
    lastHitDirection = direction;
    RestartSound(*m_HurtSound);
    GameEngine* engine = GameEngine::GetSingleton();
    if (godMode) {
        engine->Print(std::string("\nI AM INVINCIBLE!\n"));
    } else {
        health -= kHitDamage;
        // Hits of 25 lead from 100 through 75 and 50 to exactly 25, so the warning sounds on the
        // third hit. Changing the damage or the full health could step over this value.
        if (health == kNearDeathHealth) PlaySound(*m_NearDeathSound);
        engine->Print(std::string("\nPlayer hit!\n"));
        shake = kHitShakeSeconds;
    }
    if (health < 0) health = 0;
}

void Player::Heal() {
    health = 100;
    PlaySound(*m_HealSound);
}

void Player::Reset() {
    grabState = GrabIdle;
    b2Body* body = m_Body->GetBody();
    body->SetTransform(PixelsToMetres(spawnPosition.x, spawnPosition.y), body->GetAngle());
    // Box2D does not wake a sleeping body when its transform is set.
    body->SetAwake(true);
    health = 100;
    stamina = 100.0;
    m_NearDeathSound->Stop();
}

void Player::ToggleGodMode() {
    godMode = !godMode;
}

void Player::ToggleNoclip() {
    noclip = !noclip;
    m_Body->SetNoCollision(noclip);
}

void Player::Paint(bool overcharged) {
    if (health <= 0) return;
    // Comes first because the feet, the body's angle and the body sprite all use `facing`.
    AimAtCursor();
    if (Velocity().Length() > kFeetMinimumSpeed) PaintFeet();
    b2Body* body = m_Body->GetBody();
    // Passes the current position back in, so only the angle changes.
    body->SetTransform(body->GetPosition(), static_cast<float>(std::atan2(facing.y, facing.x)));
    body->SetAwake(true);
    PaintBody(overcharged);
}

void Player::AimAtCursor() {
    // The aim is measured from the middle of the window, not from the body's place in the level.
    facing = (mousePosition - screenCentre).NormalisedOrZero();
    // With the cursor exactly on the centre there is no direction, and a zero vector would flatten
    // the sprite's rotation matrix to nothing.
    if (facing.Length() == 0) facing = Vector2d(1.0, 0.0);
}

std::array<Matrix2x3, 2> Player::FeetTransforms(const Vector2d& bodyCentrePx, const Vector2d& velocity,
                                                const Vector2d& facingDirection) {
    // Without motion this is zero and both matrices collapse; `PaintFeet` is called only above 30
    // px/s.
    Vector2d u = velocity.NormalisedOrZero();
    Vector2d c = bodyCentrePx - facingDirection * kFeetBehindPx;
    // Frame column 6, row 11.3 sits on the feet centre; the top row leads along the motion.
    const double ax = 6.0, ay = 11.3;
    // Moving up, u is (0, -1); with the feet centre at (100, 109), frame point (6, 11.3) lands
    // there and (6, 0) at (100, 97.7), ahead of it. The second matrix negates the four axis terms,
    // which is the half turn. Both also mirror the frame.
    Matrix2x3 first(u.y, -u.x, -u.x, -u.y, c.x + ay * u.x - ax * u.y, c.y + ay * u.y + ax * u.x);
    Matrix2x3 second(-u.y, u.x, u.x, u.y, c.x - ay * u.x + ax * u.y, c.y - ay * u.y - ax * u.x);
    return {first, second};
}

void Player::PaintFeet() {
    GameEngine* engine = GameEngine::GetSingleton();
    int frame = FeetFrameOf(walkPhase);
    Rect source{kFeetFrameWidth * frame, 0, kFeetFrameWidth * frame + kFeetFrameWidth, kFeetFrameHeight};
    for (const Matrix2x3& transform : FeetTransforms(BodyCentre(), Velocity(), facing)) {
        engine->SetWorldMatrix(transform);
        engine->DrawBitmap(m_FeetSprite.get(), source);
    }
}

void Player::PaintBody(bool overcharged) {
    GameEngine* engine = GameEngine::GetSingleton();
    // A copy, so that moving down to the overcharged row, 33 px lower, leaves `frameRect` alone.
    Rect source = frameRect;
    if (overcharged) {
        source.top += kFrameHeight;
        source.bottom += kFrameHeight;
    }
    // Applied from left to right: sprite point (6.5, 18) goes to the origin, the sprite turns
    // about it, then moves to the body. `BodyCentre` is used instead of `GetPosition`, so the
    // sprite does not jitter and no random numbers are drawn.
    engine->SetWorldMatrix(Matrix2x3::CreateTranslationMatrix(-kSpriteCentreX, -kSpriteCentreY) *
                           RotationTowards(facing) * Matrix2x3::CreateTranslationMatrix(BodyCentre()));
    engine->DrawBitmap(m_BodySprite.get(), source);
}

void Player::PlaySound(Sound& sound) {
    if (!GameEngine::GetSingleton()->m_SoundEffectsMuted) sound.Play();
}

void Player::RestartSound(Sound& sound) {
    // The stop happens even when effects are muted; only the new start is suppressed.
    sound.Stop();
    PlaySound(sound);
}

void Player::AddStateToHash(StateHash& hash) const {
    hash.Add(walkPhase);
    hash.Add(spawnPosition);
    hash.Add(mousePosition);
    hash.Add(facing);
    hash.Add(static_cast<int>(grabState));
    hash.Add(launchTimer);
    hash.Add(health);
    hash.Add(stamina);
    hash.Add(sprintRecovery);
    hash.Add(sprinting);
    hash.Add(godMode);
    hash.Add(noclip);
    hash.Add(lastHitDirection);
    hash.Add(shake);
    // Part of the state because a prop can set it between two ticks, and it then decides whether
    // the next one starts a pull.
    hash.Add(m_RightPressConsumed);
}
