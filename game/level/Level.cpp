/*
 * Builds a playable world from one level folder and runs it step by step. The constructor sets up
 * the caches, outline, player start, music and explosions first, because the object file, read
 * after them, calls back into the Add and Spawn methods, which hand those managers to the new
 * actors. Tick then moves the actors and works through a chain: no foe left sets cleared, reaching
 * the exit sets finished, and a fade runs out before SaveHighScore reports the end. In the editor,
 * markers and overlays become placeholder props instead of live actors.
 */
#include "game/level/Level.h"

#include <algorithm>
#include <cmath>

#include "engine/Bitmap.h"
#include "engine/GameEngine.h"
#include "engine/Keys.h"
#include "engine/Matrix2x3.h"
#include "engine/Sound.h"
#include "engine/StateHash.h"
#include "engine/physics/BodyStateHash.h"
#include "engine/physics/PhysicsActor.h"
#include "game/actors/Barrel.h"
#include "game/actors/Crate.h"
#include "game/actors/CustomProp.h"
#include "game/actors/DummyObject.h"
#include "game/actors/HiddenBitmapDummy.h"
#include "game/actors/Medkit.h"
#include "game/actors/Player.h"
#include "game/level/LevelActorFactory.h"
#include "game/level/LevelAntlion.h"
#include "game/level/LevelEffects.h"
#include "game/level/LevelEnemy.h"
#include "game/level/LevelExplosions.h"
#include "game/level/LevelOverlay.h"
#include "game/level/LevelSaw.h"
#include "game/level/ObjectFileReader.h"
#include "game/level/ObjectFileWriter.h"
#include "game/level/ResourceManager.h"
#include "game/level/SoundPool.h"
#include "game/screens/ScoreSystem.h"

namespace {
const char* const kIndicatorDir = "Resources/indicator_dir.png";
const char* const kIndicatorPos = "Resources/indicator_pos.png";
const char* const kOverchargeSound = "Resources/Enemies/oshit.wav";
const char* const kClearedMusic = "Resources/TheJob.ogg";
constexpr int kBuiltInLevels = 8;
constexpr double kMusicVolume = 0.5;
constexpr double kPi = 3.14159265358979323846;
// The arrow towards a far exit sits on a circle of this radius around the player.
constexpr double kIndicatorRadius = 180.0;
constexpr int kResetKey = 'R';

// Object records for crates, barrels and custom props carry degrees, while Box2D and the spawn
// angles use radians: 90 becomes about 1.5708.
double DegreesToRadians(double degrees) {
    return degrees * kPi / 180.0;
}

// The angle between the unit vector `u` and straight up, 0 to pi (clamped: rounding can
// leave a component just beyond 1).
double AngleFromUp(const Vector2d& u) {
    // Screen y grows downwards, so up is (0, -1) and the y component is negated: (0, -1) gives
    // acos(1) = 0, (1, 0) gives pi/2 and (0, 1) gives pi. Left and right give the same angle, so
    // callers choose the sign from x. Without the clamp, acos of 1.0000001 would be NaN.
    return std::acos(std::clamp(-u.y, -1.0, 1.0));
}

// A null sound is ignored, so callers need not check whether theirs has been created.
void PlayUnlessMuted(Sound* sound) {
    if (sound && !GameEngine::GetSingleton()->m_MusicMuted) sound->Play();
}

void SetVoiceVolume(Sound* sound, double volume) {
    // A sound without a voice is skipped. Tick sets the volumes on every step, so a voice that
    // appears later still gets its volume.
    if (sound && sound->GetVoice()) sound->SetVolume(volume);
}

// Moves a body to the pixel point keeping its angle, and wakes it.
void MoveBody(PhysicsActor* actor, const Vector2d& positionPx) {
    if (!actor || !actor->GetBody()) return;
    b2Body* body = actor->GetBody();
    // Box2D does not allow SetTransform while the world is stepping, so neither this nor TurnBody
    // may be called from a contact callback.
    body->SetTransform(PixelsToMetres(positionPx.x, positionPx.y), body->GetAngle());
    // Box2D does not simulate a sleeping body; left asleep, it could hang in the air at its new
    // place.
    body->SetAwake(true);
}

void TurnBody(PhysicsActor* actor, double angle) {
    if (!actor || !actor->GetBody()) return;
    b2Body* body = actor->GetBody();
    body->SetTransform(body->GetPosition(), static_cast<float>(angle));
    body->SetAwake(true);
}

// Converts the centre of mass from metres to pixels. There is no null check here: the caller must
// know that both the actor and its body exist.
Vector2d BodyCentrePx(const PhysicsActor* actor) {
    b2Vec2 centre = actor->GetBody()->GetWorldCenter();
    return Vector2d(centre.x * PixelsPerMetre, centre.y * PixelsPerMetre);
}

void AddActorToHash(StateHash& hash, const PhysicsActor* actor) {
    if (!actor || !actor->GetBody()) {
        // A missing body still adds a value, so an actor that has lost its body leaves a trace in
        // the hash instead of being passed over.
        hash.Add(false);
        return;
    }
    AddBodyToHash(hash, *actor->GetBody());
}

// Freezing takes a body out of the simulation; thawing brings back only the living.
template <typename Foe>
void ToggleFrozen(Foe& foe) {
    // Each foe flips its own state, so a group that is partly frozen stays mixed after a toggle.
    // The flag is set even when there is no body to switch off.
    bool frozen = !foe.IsFrozen();
    foe.SetFrozen(frozen);
    PhysicsActor* body = foe.GetBody();
    if (!body || !body->GetBody()) return;
    if (frozen)
        body->GetBody()->SetEnabled(false);
    else if (!foe.IsDead())
        body->GetBody()->SetEnabled(true);
}
}  // namespace

Level::Level(const String& name, Player* levelPlayer, bool editor, ScoreSystem* score,
             LevelActorFactory* factory)
    : player(levelPlayer),
      levelName(name),
      editorMode(editor),
      scoreSystem(score),
      m_Folder(name),
      m_Factory(factory ? factory : &LevelActorFactory::Default()) {
    // The order of the steps below matters. Effects need the texture cache, explosions need the
    // level body, and LoadObjects needs all of them, because barrels and enemies receive raw
    // pointers to these managers.
    indicatorDir = std::make_unique<Bitmap>(String(kIndicatorDir));
    indicatorPos = std::make_unique<Bitmap>(String(kIndicatorPos));
    CentreSystemCursor();
    sounds = std::make_unique<SoundPool>();
    textures = std::make_unique<ResourceManager>(levelName);
    particles = m_Factory->CreateEffects(*textures);
    CreateLevelBody();
    LoadGround();
    // The default start comes before the objects are read, so that a start marker in the object
    // file can replace it.
    PlacePlayer(Vector2d(kDefaultStartX, kDefaultStartY));
    CreateMusic();
    explosions = m_Factory->CreateExplosions(levelBody.get(), textures->GetBitmap(levelName, "std_grenade"));
    LoadObjects();
    highScore = m_Folder.ReadHighScore();
    // The best score has to be read from the folder before it is passed on to the score display.
    if (scoreSystem) scoreSystem->highScore = highScore;
    if (!editorMode) PlayUnlessMuted(music.get());
    clearedMusic = std::make_unique<Sound>(String(kClearedMusic));
}

Level::~Level() {
    explosions.reset();
    clearedMusic.reset();
    music.reset();
    indicatorDir.reset();
    indicatorPos.reset();
    particles.reset();
    sounds.reset();
    if (player) {
        // The player outlives the level, so any grab is dropped here, while the props and the
        // level body still exist.
        player->grabState = GrabIdle;
        player->SetGrabState(GrabIdle);
    }
    levelBody.reset();
    ground.reset();
    overchargeSound.reset();
    props.clear();
    fadingBitmaps.clear();
    enemies.clear();
    saws.clear();
    antlions.clear();
    // Every bitmap handed out by the cache dies with it, after everything that used them.
    textures.reset();
}

void Level::CentreSystemCursor() {
    GameEngine* engine = GameEngine::GetSingleton();
    // The cursor lands 300 px right of the middle: in a 1280 x 720 window that is (940, 360).
    engine->SetCursorPosition(engine->GetWidth() / 2 + 300, engine->GetHeight() / 2);
}

void Level::CreateLevelBody() {
    levelBody = std::make_unique<PhysicsActor>(Vector2d(0, 0), 0.0, b2_staticBody);
    // A name that would leave the Levels folder counts as a missing outline file.
    String outline = LevelFolder::IsSafeName(levelName) ? m_Folder.FilePath("hit.svg") : String("");
    levelBody->AddSVGFixtures(0.0, 0.0, outline, 1.0);
    levelBody->SetName(String("LEVEL"));
    levelBody->SetCollisionFilter(0x0001, 0x003F, 0);
}

void Level::LoadGround() {
    if (m_Folder.HasFile("ground.png")) {
        ground = std::make_unique<Bitmap>(m_Folder.FilePath("ground.png"));
        return;
    }
    // The level is still playable: it just has no picture under it.
    GameEngine::GetSingleton()->Print(String("WARNING: ") + m_Folder.FilePath("ground.png") +
                                      " is missing; the level has no ground\n");
}

void Level::PlacePlayer(const Vector2d& positionPx) {
    if (!player) return;
    MoveBody(player->GetBody(), positionPx);
    // The start is remembered even when the player has no body, which MoveBody quietly ignores.
    player->spawnPosition = positionPx;
}

void Level::CreateMusic() {
    // Either branch creates a sound, so the other methods use the music pointer without checking
    // it.
    if (m_Folder.HasFile("song.ogg")) {
        music = std::make_unique<Sound>(m_Folder.FilePath("song.ogg"));
        return;
    }
    // No song of its own: one of the built-in levels' songs.
    int builtIn = GameEngine::Random() % kBuiltInLevels + 1;
    music = std::make_unique<Sound>(String("Levels/") + String(builtIn) + "/song.ogg");
}

bool Level::LoadObjects() {
    // The reader gets this level as its ObjectFileHandler, and the records arrive through the
    // overridden Add, Spawn and Enable methods below.
    return ObjectFileReader(*this).ReadLevel(levelName);
}

bool Level::SaveObjects() {
    std::vector<ObjectRecord> records;
    // Records hold the body's present position in metres and its angle in radians, unlike the
    // pixels that the Add methods take. A prop without a body has no position to write and is left
    // out.
    auto keep = [&records](const Prop& prop) {
        const b2Body* body = prop.GetBody() ? prop.GetBody()->GetBody() : nullptr;
        if (!body) return;
        Vector2d metres(body->GetPosition().x, body->GetPosition().y);
        records.push_back(ObjectRecord::FromBody(prop.GetRecordPrefix(), metres, body->GetAngle()));
    };
    for (const auto& prop : props) keep(*prop);
    // Saws live in their own list, so they need a pass of their own or they would vanish from the
    // saved file.
    for (const auto& saw : saws) keep(saw->AsProp());
    return ObjectFileWriter::Save(levelName, OverCharge, records);
}

String Level::ReadNextLevel() const {
    return m_Folder.ReadNextLevel();
}

// Takes ownership and returns a plain pointer for further setup. The pointer stays valid while the
// list grows, since only the unique_ptrs move, and ends when the prop is removed or the level is
// destroyed.
Prop* Level::AppendProp(std::unique_ptr<Prop> prop, double angleRadians) {
    TurnBody(prop->GetBody(), angleRadians);
    prop->spawnAngle = angleRadians;
    props.push_back(std::move(prop));
    return props.back().get();
}

void Level::AddCrate(double rotationDegrees, int crateKind, const Vector2d& positionPx) {
    double angle = DegreesToRadians(rotationDegrees);
    auto crate = std::make_unique<Crate>(player, levelBody.get(), crateKind, positionPx, angle);
    crate->SetBitmap(textures->GetBitmap(levelName, "std_crate"));
    AppendProp(std::move(crate), angle);
}

// The angle is already in radians here, unlike for crates and barrels, so it must not go through
// DegreesToRadians.
void Level::AddMedkit(double angleRadians, const Vector2d& positionPx) {
    auto medkit = std::make_unique<Medkit>(player, levelBody.get(), positionPx, angleRadians);
    medkit->SetBitmap(textures->GetBitmap(levelName, "std_medkit"));
    AppendProp(std::move(medkit), angleRadians);
}

void Level::AddBarrel(double rotationDegrees, int barrelKind, const Vector2d& positionPx) {
    auto barrel = std::make_unique<Barrel>(player, levelBody.get(), barrelKind, positionPx);
    barrel->SetBitmap(textures->GetBitmap(levelName, "std_barrel"));
    Prop* added = AppendProp(std::move(barrel), DegreesToRadians(rotationDegrees));
    // The barrel keeps a plain pointer to the level's explosions, which is why they are created
    // before any object is read.
    added->SetExplosions(explosions.get());
}

void Level::AddCustomProp(const String& textureName, const Vector2d& positionPx, double rotationDegrees) {
    double angle = DegreesToRadians(rotationDegrees);
    Bitmap* texture = textures->GetBitmap(levelName, textureName);
    auto prop =
        std::make_unique<CustomProp>(player, levelBody.get(), texture, textureName, positionPx, angle);
    Prop* added = AppendProp(std::move(prop), angle);
    // The fallen look is optional and found by file name: a texture called "lamp" can fall only if
    // "lamp_f.png" lies in the level folder.
    if (m_Folder.HasFile(textureName + "_f.png")) {
        GameEngine::GetSingleton()->Print(String("      |  |-  ") + "and a fallen over alternative" + "\n");
        added->EnableFalling();
        added->SetBitmap(textures->GetBitmap(levelName, textureName + "_f"));
    }
}

void Level::AddFadingBitmap(const String& textureName, const Vector2d& positionPx, double rotationDegrees) {
    if (editorMode) {
        // The editor needs something it can select, move and save, so the overlay becomes a prop
        // and no live overlay is made.
        auto dummy =
            std::make_unique<HiddenBitmapDummy>(player, levelBody.get(), textureName, levelName, positionPx);
        AppendProp(std::move(dummy), DegreesToRadians(rotationDegrees));
        return;
    }
    PhysicsActor* playerBody = player ? player->GetBody() : nullptr;
    auto overlay =
        m_Factory->CreateFadingOverlay(levelName, textureName, playerBody, positionPx, rotationDegrees);
    // The factory may return null, and then the level simply goes without this overlay; the lists
    // never hold null pointers.
    if (overlay) fadingBitmaps.push_back(std::move(overlay));
}

void Level::SpawnMarker(int markerId, const Vector2d& positionPx) {
    if (editorMode) {
        // Every id, unknown ones included, is kept as a dummy here, so loading and saving in the
        // editor does not lose markers.
        props.push_back(std::make_unique<DummyObject>(player, levelBody.get(), markerId, positionPx));
        return;
    }
    // Marker ids and enemy kinds are separate numberings. Ids 0 to 3 equal their kinds, but 4 and
    // 5 are the player start and the exit, so kinds 4 and 5 use ids 6 and 7.
    switch (markerId) {
        case 0:
        case 1:
        case 2:
        case 3:
            SpawnEnemy(markerId, positionPx);
            break;
        case 6:
            SpawnEnemy(4, positionPx);
            break;
        case 7:
            SpawnEnemy(5, positionPx);
            break;
        case 4:
            PlacePlayer(positionPx);
            break;
        case 5:
            exitPosition = positionPx;
            break;
        case 8:
            SpawnAntlion(positionPx);
            break;
        case 9:
            SpawnSaw(positionPx);
            break;
        default:
            // Other ids, negative ones too, create nothing in play.
            break;
    }
}

void Level::SpawnEnemy(int kind, const Vector2d& positionPx) {
    EnemySpawn spawn;
    spawn.player = player;
    spawn.levelBody = levelBody.get();
    spawn.kind = kind;
    spawn.sounds = sounds.get();
    spawn.effects = particles.get();
    // The flag is copied as it stands now, so an enemy spawned before EnableOverCharge is called
    // gets false.
    spawn.overCharge = OverCharge;
    spawn.positionPx = positionPx;
    spawn.texture = textures->GetBitmap(levelName, "std_enemy");
    spawn.feetTexture = textures->GetBitmap(levelName, "std_enemyfeet");
    spawn.scoreSystem = scoreSystem;
    spawn.explosions = explosions.get();
    // A null result, as for a kind outside the factory's range, adds nothing. List order matters:
    // LastEnemy decides where an overcharged level ends.
    if (auto enemy = m_Factory->CreateEnemy(spawn)) enemies.push_back(std::move(enemy));
}

void Level::SpawnAntlion(const Vector2d& positionPx) {
    AntlionSpawn spawn;
    spawn.levelBody = levelBody.get();
    spawn.player = player;
    spawn.sounds = sounds.get();
    spawn.effects = particles.get();
    spawn.positionPx = positionPx;
    spawn.scoreSystem = scoreSystem;
    spawn.texture = textures->GetBitmap(levelName, "std_antlion");
    if (auto antlion = m_Factory->CreateAntlion(spawn)) antlions.push_back(std::move(antlion));
}

void Level::SpawnSaw(const Vector2d& positionPx) {
    auto saw = m_Factory->CreateSaw(player, levelBody.get(), positionPx, sounds.get());
    if (!saw) return;
    // A saw is also a prop but is not stored in props, so it repeats the turning and spawn angle
    // steps of AppendProp itself.
    Prop& prop = saw->AsProp();
    TurnBody(prop.GetBody(), 0.0);
    prop.spawnAngle = 0.0;
    prop.SetBitmap(textures->GetBitmap(levelName, "std_saw"));
    saws.push_back(std::move(saw));
}

void Level::EnableOverCharge() {
    OverCharge = true;
    if (!overchargeSound) overchargeSound = std::make_unique<Sound>(String(kOverchargeSound));
}

void Level::RemoveProp(Prop* prop) {
    auto found = std::find_if(props.begin(), props.end(), [prop](const auto& p) { return p.get() == prop; });
    if (found == props.end()) return;
    const String& prefix = (*found)->GetRecordPrefix();
    // The closing bracket is not part of the compared prefix. Ids 4 and 5 are the start and exit
    // markers of SpawnMarker.
    if (prefix == String("<Dummy id=[4") || prefix == String("<Dummy id=[5")) {
        GameEngine::GetSingleton()->ShowWarning(String("Don't remove these objects, dummy!"));
        return;
    }
    props.erase(found);
}

Prop* Level::FindPropAt(double x, double y) const {
    for (const auto& prop : props) {
        if (prop->GetBody() && prop->GetBody()->ContainsPoint(Vector2d(x, y))) return prop.get();
    }
    return nullptr;
}

void Level::DetachContactListeners() {
    for (const auto& prop : props) {
        if (prop->GetBody()) prop->GetBody()->SetContactListener(nullptr);
    }
    for (const auto& enemy : enemies) {
        if (enemy->GetBody()) enemy->GetBody()->SetContactListener(nullptr);
    }
    // Saws and antlions listen to their contacts too.
    for (const auto& saw : saws) {
        if (saw->AsProp().GetBody()) saw->AsProp().GetBody()->SetContactListener(nullptr);
    }
    for (const auto& antlion : antlions) {
        if (antlion->GetBody()) antlion->GetBody()->SetContactListener(nullptr);
    }
}

int Level::CountAliveFoes() const {
    int alive = 0;
    for (const auto& enemy : enemies) alive += enemy->IsDead() ? 0 : 1;
    for (const auto& antlion : antlions) alive += antlion->IsDead() ? 0 : 1;
    return alive;
}

// The last enemy created, dead or alive: enemies are appended in creation order and the dead stay
// in the list.
LevelEnemy* Level::LastEnemy() const {
    return enemies.empty() ? nullptr : enemies.back().get();
}

// The foes are counted before the actors move, so a kill in this step normally clears the level on
// the next one. The overcharge test in UpdateMusicAndClearing is the exception, as it asks the
// last enemy after the move.
void Level::Tick(double step) {
    SetVoiceVolume(music.get(), kMusicVolume);
    // This must come before TickFinishFade, which lowers the same volume; in the other order the
    // fade would never be heard.
    SetVoiceVolume(clearedMusic.get(), kMusicVolume);
    if (OverCharge) TickOverCharge();
    // Foes are counted with or without a score to show them on.
    int alive = CountAliveFoes();
    if (scoreSystem) scoreSystem->foesLeft = alive;
    TickActors(step);
    if (player && player->health <= 0 && GameEngine::GetSingleton()->IsKeyboardKeyPressed(kResetKey)) Reset();
    UpdateMusicAndClearing(alive);
    CheckExit();
    TickFinishFade(step);
    time += step;
    HandlePlayerDeath();
    // The shake is added to what the player already has, so several blasts build up. It is
    // measured from the player's position after this step's moves.
    if (player) player->shake += explosions->ShakeAt(player->GetPosition());
}

void Level::TickOverCharge() {
    if (!overchargeSoundPlayed && player) {
        Vector2d position = player->GetPosition();
        // The sound waits until the player enters the area right of x = 1090 and above y = 450;
        // the flag keeps it from starting again on each later step.
        if (position.x > 1090 && position.y < 450) {
            if (overchargeSound) overchargeSound->Play();
            overchargeSoundPlayed = true;
        }
    }
    // The exit follows the last enemy of the list: killing it ends the level.
    LevelEnemy* last = LastEnemy();
    if (!last) return;
    PhysicsActor* body = last->GetBody();
    // The exit is set 15 px above the enemy's centre of mass, on every step, so it replaces any
    // exit marker. With an enemy at (400, 300) it lies at (400, 285).
    exitPosition = (body && body->GetBody()) ? BodyCentrePx(body) - Vector2d(0, 15) : Vector2d(0, -15);
}

void Level::TickActors(double step) {
    particles->Tick(step);
    for (const auto& prop : props) prop->Tick(false);
    for (const auto& overlay : fadingBitmaps) overlay->UpdateFade(step);
    // Saws cut before the enemies tick, so an enemy's own step already sees the result of the cut.
    for (const auto& saw : saws) saw->CutEnemies(enemies);
    for (const auto& enemy : enemies) enemy->Tick();
    for (const auto& antlion : antlions) {
        // Enemies are ticked even when frozen, while the level itself skips a frozen antlion.
        if (!antlion->IsFrozen()) antlion->Tick(step);
    }
    // Explosions come last and get both lists, so a blast works on the positions the props and
    // enemies have after this step.
    explosions->Tick(props, enemies);
}

void Level::UpdateMusicAndClearing(int alive) {
    // With one foe left an overcharged level already plays the clearing music; the level's
    // song must not be started again under it every tick.
    bool soleSurvivor = OverCharge && alive == 1;
    if (soleSurvivor) {
        music->Stop();
        PlayUnlessMuted(clearedMusic.get());
    }
    // In an overcharged level the last enemy decides alone: with three foes still alive but that
    // one dead, the count becomes 0 and the level is cleared.
    if (OverCharge && LastEnemy() && LastEnemy()->IsDead()) alive = 0;
    // Worked out afresh on every step, so clearing can be taken back, for example when foes live
    // again after a reset. Finishing, in contrast, is kept once set.
    cleared = false;
    if (alive > 0 && !soleSurvivor) PlayUnlessMuted(music.get());
    if (alive == 0) {
        music->Stop();
        PlayUnlessMuted(clearedMusic.get());
        cleared = true;
    }
}

void Level::CheckExit() {
    if (!cleared || finished || !player) return;
    Vector2d offset = player->GetPosition() - exitPosition;
    // The edge itself does not count: an offset of (18, 24) has a length of exactly 30 and does
    // not finish the level.
    if (offset.Length() >= kExitRadius) return;
    finished = true;
    finishCountdown = 1.0;
    // A combo still running counts towards the saved best score.
    if (scoreSystem) scoreSystem->BankCombo();
}

void Level::TickFinishFade(double step) {
    if (!finished) return;
    // Half the step is taken off, so the countdown from 1 lasts two seconds: steps of 0.02 s
    // remove 0.01 each and need about 100 ticks.
    if (finishCountdown > 0.0) finishCountdown -= step * 0.5;
    // SaveHighScore waits for a countdown that is not above zero, and the volume and fade use it
    // as a factor, so it must not stay negative.
    if (finishCountdown < 0.0) finishCountdown = 0.0;
    // The music fades out over the two seconds.
    SetVoiceVolume(clearedMusic.get(), finishCountdown * kMusicVolume);
}

void Level::HandlePlayerDeath() {
    // The flag limits each death to one ragdoll, as health stays at 0 on the following steps;
    // Reset clears it again.
    if (!player || player->health != 0 || deathHandled) return;
    deathHandled = true;
    Vector2d d = player->lastHitDirection;
    double length = d.Length();
    // A hit with almost no direction would mean dividing by nearly zero. The zero vector used
    // instead gives AngleFromUp an angle of pi/2.
    Vector2d n = length < 0.001 ? Vector2d(0, 0) : d * (1.0 / length);
    double a = AngleFromUp(n);
    double angle = d.x < 0 ? a : -a;
    particles->AddRagdoll(LevelEffects::kPlayerRagdoll, 0, player->GetPosition(), d * 50.0, angle);
}

bool Level::SaveHighScore() {
    // Can be called on every step: it does nothing until the player has reached the exit and the
    // fade has ended.
    if (!finished || finishCountdown > 0.0) return false;
    if (scoreSystem) {
        // An equal score is not written: with a best of 500, 500 leaves the file alone and 501
        // replaces it.
        if (scoreSystem->score > highScore) m_Folder.WriteHighScore(scoreSystem->score);
        scoreSystem->ClearLevelNumbers();
    }
    return true;
}

// Draws from back to front, so the order of the calls decides what covers what: scorch marks lie
// under the props, the player is above all other actors, and the fading overlays can hide him.
void Level::Paint() {
    GameEngine* engine = GameEngine::GetSingleton();
    engine->SetWorldMatrix(Matrix2x3());
    if (ground) engine->DrawBitmap(ground.get(), 0, 0);
    for (const auto& antlion : antlions) antlion->PaintUnderLayer();
    explosions->PaintScorchMarks();
    particles->Paint();
    for (const auto& prop : props) prop->Paint();
    for (const auto& enemy : enemies) enemy->Paint();
    for (const auto& antlion : antlions) antlion->Paint(time);
    for (const auto& saw : saws) saw->AsProp().Paint();
    if (player) player->Paint(OverCharge);
    // Puts the world matrix back, whatever the actors left set, so that explosions are drawn in
    // level coordinates.
    engine->SetWorldMatrix(Matrix2x3());
    explosions->Paint();
    for (const auto& overlay : fadingBitmaps) overlay->Paint();
    if (cleared && !editorMode) DrawExitIndicator();
    if (finished) PaintFinishFade();
}

void Level::PaintFinishFade() {
    GameEngine* engine = GameEngine::GetSingleton();
    engine->SetWorldMatrix(Matrix2x3());
    // Without the camera, the rectangle from (0, 0) covers exactly the window, wherever the view
    // was.
    engine->SetViewMatrix(Matrix2x3());
    // The countdown turns into the alpha of a black rectangle: at 0.25 it is 0.75 * 255 = 191.25,
    // cut to 191. The shift puts it in the top byte and leaves the colour bytes at zero.
    uint32_t alpha = static_cast<uint32_t>((1.0 - finishCountdown) * 255.0);
    engine->SetColor(std::min<uint32_t>(alpha, 255) << 24);
    engine->FillRect(0, 0, engine->GetWidth(), engine->GetHeight());
}

void Level::DrawExitIndicator() {
    if (!player) return;
    GameEngine* engine = GameEngine::GetSingleton();
    Vector2d p = player->GetPosition();
    Vector2d d = exitPosition - p;
    double distance = d.Length();
    if (distance > kIndicatorRadius) {
        // The distance is above 180 in this branch, so the division cannot be by zero.
        Vector2d u = d * (1.0 / distance);
        double a = AngleFromUp(u);
        double angle = u.x < 0 ? -a : a;
        // The matrices apply from left to right: shift the picture, turn it about the origin, then
        // move it out to the circle. For an exit 500 px to the right, u is (1, 0), the angle is
        // pi/2 and the arrow sits 180 px right of the player.
        engine->SetWorldMatrix(Matrix2x3::CreateTranslationMatrix(-6.5, 7) *
                               Matrix2x3::CreateRotationMatrix(angle) *
                               Matrix2x3::CreateTranslationMatrix(p + u * kIndicatorRadius));
        engine->DrawBitmap(indicatorDir.get(), 0, 0);
    } else {
        // It bobs 5 px up and down above the exit.
        double lift = 5.0 * std::sin(8.0 * time) + 15.0;
        engine->SetWorldMatrix(Matrix2x3::CreateTranslationMatrix(exitPosition.x, exitPosition.y - lift));
        engine->DrawBitmap(indicatorPos.get(), 0, 0);
    }
    engine->SetWorldMatrix(Matrix2x3());
}

void Level::Reset() {
    GameEngine* engine = GameEngine::GetSingleton();
    engine->SetCursorClipped(false);
    CentreSystemCursor();
    explosions->Clear();
    if (!engine->m_MusicMuted) {
        music->Play();
        clearedMusic->Stop();
    }
    // Lets the next death throw a ragdoll again.
    deathHandled = false;
    // In the editor the actors stay where they were placed; only effects, music and score numbers
    // start over.
    if (!editorMode) {
        for (const auto& enemy : enemies) enemy->Reset();
        if (player) player->Reset();
        for (const auto& prop : props) prop->Reset();
        for (const auto& saw : saws) saw->AsProp().Reset();
        for (const auto& antlion : antlions) antlion->Reset();
    }
    particles->Clear();
    engine->Print(String("\nRESETTING LEVEL!\n\n"));
    if (scoreSystem) scoreSystem->ClearLevelNumbers();
}

void Level::PauseMusic() {
    // Muting may have changed since the song started, so the setting is read again on each call.
    if (GameEngine::GetSingleton()->m_MusicMuted)
        music->Stop();
    else
        music->Pause();
}

void Level::ResumeMusic() {
    if (GameEngine::GetSingleton()->m_MusicMuted)
        music->Stop();
    else
        music->Play();
}

void Level::ToggleEnemiesFrozen() {
    for (const auto& enemy : enemies) ToggleFrozen(*enemy);
    for (const auto& antlion : antlions) ToggleFrozen(*antlion);
}

// Hashes are useful only if two runs add the same values in the same sequence, so new state that
// affects play belongs here at a fixed place. Pictures and music are left out.
void Level::AddStateToHash(StateHash& hash) const {
    hash.Add(levelName.ToUtf8());
    hash.Add(cleared);
    hash.Add(finished);
    hash.Add(finishCountdown);
    hash.Add(time);
    hash.Add(deathHandled);
    hash.Add(exitPosition);
    hash.Add(OverCharge);
    hash.Add(overchargeSoundPlayed);
    // The number of props goes in as well, so a lost or extra prop shows up in the hash by itself.
    hash.Add(static_cast<int>(props.size()));
    for (const auto& prop : props) {
        AddActorToHash(hash, prop->GetBody());
        prop->AddStateToHash(hash);
    }
    for (const auto& saw : saws) {
        AddActorToHash(hash, saw->AsProp().GetBody());
        saw->AsProp().AddStateToHash(hash);
    }
    for (const auto& enemy : enemies) enemy->AddStateToHash(hash);
    for (const auto& antlion : antlions) antlion->AddStateToHash(hash);
    for (const auto& overlay : fadingBitmaps) overlay->AddStateToHash(hash);
    explosions->AddStateToHash(hash);
    particles->AddStateToHash(hash);
}
