// The six enemy kinds, one row each, four poses: walking, attacking, alert, looking around.
// Gunners face +y with the weapon pointing down; melee kinds face +x. Body centre (7, 12).
#include "Palette.h"
#include "PictureFamilies.h"
#include "SpriteKit.h"

namespace {
constexpr int kFrameW = 14, kFrameH = 40;
enum Pose { kWalking = 0, kAttacking = 1, kAlert = 2, kLooking = 3 };

struct Outfit {
    Rgba base, light, dark, head, headLight, visor, visorLit;
};

// Each kind has its own colours and weapon silhouette so they read apart at a glance.
constexpr Outfit kPistolCop{Palette::SteelLight, Palette::Fog,  Palette::Steel, Palette::Slate,
                            Palette::Steel,      Palette::Pale, Palette::White};
constexpr Outfit kShotgunner{Palette::Moss, Palette::Green, Palette::Swamp, Palette::Swamp,
                             Palette::Moss, Palette::Lime,  Palette::Yellow};
constexpr Outfit kGunner{Palette::Plum,  Palette::Magenta, Palette::RustDark, Palette::Night,
                         Palette::Slate, Palette::Blood,   Palette::Red};
constexpr Outfit kBaton{Palette::Navy,  Palette::Blue, Palette::Slate, Palette::Slate,
                        Palette::Steel, Palette::Pale, Palette::Cyan};
constexpr Rgba kRotSkin{126, 156, 104}, kRotLight{166, 190, 128}, kRotDark{70, 98, 66};
constexpr Rgba kHuskSkin{150, 72, 62}, kHuskLight{196, 112, 90}, kHuskDark{86, 36, 40};

// --- Gunners (facing +y) -------------------------------------------------------------------

void PaintHead(Canvas& s, double cx, double cy, double r, Rgba base, Rgba light) {
    // Heads are ringed in ink so they stand off the shoulders.
    s.FillEllipse(cx, cy, r + 0.9, r + 0.9, Palette::Ink);
    PixelEffects::ShadedEllipse(s, cx, cy, r, r, base, light, Palette::Night);
}

void PaintGunnerBody(Canvas& s, int ox, int oy, const Outfit& o, Pose pose) {
    int look = pose == kLooking ? 2 : 0;
    s.FillEllipse(ox + 3.5, oy + 11, 3.2, 3.2, o.base);
    s.FillEllipse(ox + 10.5, oy + 11, 3.2, 3.2, o.base);
    s.FillRect(ox + 3, oy + 8, ox + 11, oy + 14, o.base);
    s.FillRect(ox + 2, oy + 9, ox + 12, oy + 10, o.light);
    s.FillRect(ox + 2, oy + 12, ox + 12, oy + 14, o.dark);
    // A pack on the back (towards -y).
    s.FillRect(ox + 5, oy + 6, ox + 9, oy + 8, o.dark);
    PaintHead(s, ox + 7 + look * 0.5, oy + 11, 2.5, o.head, o.headLight);
    Rgba visor = pose == kAlert || pose == kAttacking ? o.visorLit : o.visor;
    s.FillRect(ox + 6 + look, oy + 12, ox + 8 + look, oy + 13, visor);
}

void PaintGunnerArms(Canvas& s, int ox, int oy, const Outfit& o, double gripX, double gripY) {
    s.Line(ox + 2.5, oy + 12.5, ox + gripX - 0.5, oy + gripY, o.dark, 2.0);
    s.Line(ox + 11.5, oy + 12.5, ox + gripX + 0.5, oy + gripY, o.dark, 2.0);
    s.Set(ox + int(gripX), oy + int(gripY), Palette::SkinDark);
}

// The weapon, drawn from its grip along the direction (dx, dy); returns the muzzle.
PointF PaintGun(Canvas& s, double gx, double gy, int kind, double dx, double dy) {
    auto along = [&](double t) { return PointF{gx + dx * t, gy + dy * t}; };
    if (kind == 0) {  // pistol: short and dark
        PointF end = along(7);
        s.Line(gx, gy, end.x, end.y, Palette::Ink, 2.0);
        s.Line(gx, gy, end.x, end.y, Palette::Slate, 1.0);
        return end;
    }
    if (kind == 1) {  // shotgun: long barrel, wooden stock and pump
        PointF end = along(19);
        s.Line(gx, gy, end.x, end.y, Palette::Night, 2.2);
        s.Line(gx - dx, gy - dy, gx + dx * 3, gy + dy * 3, Palette::Rust, 2.6);
        PointF pump = along(10);
        s.Line(pump.x, pump.y, pump.x + dx * 3, pump.y + dy * 3, Palette::Clay, 2.8);
        s.Line(gx + dx * 4, gy + dy * 4, end.x, end.y, Palette::SteelLight, 0.9);
        return end;
    }
    // sub-machine gun: boxy body with a side magazine
    PointF end = along(14);
    s.Line(gx, gy, gx + dx * 9, gy + dy * 9, Palette::Ink, 3.2);
    s.Line(gx, gy, gx + dx * 9, gy + dy * 9, Palette::Slate, 2.0);
    s.Line(gx + dx * 9, gy + dy * 9, end.x, end.y, Palette::Steel, 1.0);
    PointF mag = along(5);
    s.Line(mag.x, mag.y, mag.x + dy * 3.5, mag.y - dx * 3.5 + 1, Palette::Ink, 1.6);
    return end;
}

void PaintGunner(Canvas& s, int ox, int oy, int kind, const Outfit& o, Pose pose) {
    // Lowered weapons point down and to one side; aimed ones point straight down.
    double dx = 0, dy = 1, gripX = 7, gripY = 17;
    if (pose == kWalking) {
        dx = 0.28;
        dy = 0.96;
        gripX = 8;
    } else if (pose == kLooking) {
        dx = -0.3;
        dy = 0.95;
        gripX = 6;
    }
    PointF muzzle = PaintGun(s, ox + gripX, oy + gripY, kind, dx, dy);
    PaintGunnerBody(s, ox, oy, o, pose);
    PaintGunnerArms(s, ox, oy, o, gripX, gripY);
    SpriteKit::Finish(s, {ox, oy, ox + kFrameW, oy + kFrameH});
    if (pose == kAttacking) SpriteKit::MuzzleFlash(s, muzzle.x, muzzle.y + 1.5, kind == 1 ? 2.6 : 2.0);
}

// --- Melee kinds (facing +x) ------------------------------------------------------------

void PaintBaton(Canvas& s, int ox, int oy, const Outfit& o, Pose pose) {
    struct Stroke {
        double x0, y0, x1, y1;
    };
    const Stroke strokes[4] = {
        {9, 17, 12.5, 21}, {9.5, 15, 13, 8}, {9.5, 16.5, 13.5, 16.5}, {8, 18, 10, 22.5}};
    Stroke b = strokes[pose];
    // The arm holding the baton is the right one (+y side); the left arm rests forward.
    s.Line(ox + 6, oy + 17.5, ox + b.x0, oy + b.y0, o.dark, 2.2);
    s.Line(ox + 6, oy + 6.5, ox + 9, oy + 8.5, o.dark, 2.2);
    s.Line(ox + b.x0, oy + b.y0, ox + b.x1, oy + b.y1, Palette::Ink, 2.0);
    s.Line(ox + b.x0, oy + b.y0, ox + b.x1, oy + b.y1, Palette::Steel, 1.0);
    PixelEffects::ShadedEllipse(s, ox + 6, oy + 12, 4.0, 6.5, o.base, o.light, o.dark);
    int look = pose == kLooking ? 2 : 0;
    PaintHead(s, ox + 6.5, oy + 12 + look * 0.5, 2.5, o.head, o.headLight);
    Rgba visor = pose == kAlert || pose == kAttacking ? o.visorLit : o.visor;
    s.FillRect(ox + 8, oy + 11 + look, ox + 9, oy + 14 + look, visor);
    SpriteKit::Finish(s, {ox, oy, ox + kFrameW, oy + kFrameH});
    s.Set(ox + int(b.x1), oy + int(b.y1), Palette::Cyan);
    if (pose == kAttacking || pose == kAlert)
        SpriteKit::Sparks(s, ox + b.x1, oy + b.y1, 31 + pose, Palette::Cyan);
}

struct Reach {
    double upperX, upperY, lowerX, lowerY;
};

void PaintZombie(Canvas& s, int ox, int oy, Pose pose, bool fast) {
    Rgba skin = fast ? kHuskSkin : kRotSkin, light = fast ? kHuskLight : kRotLight,
         dark = fast ? kHuskDark : kRotDark;
    // Slow zombies reach out with both arms; fast ones claw wide and low.
    const Reach slow[4] = {{12, 8, 12, 16}, {13, 5, 13.5, 19}, {13, 9.5, 13, 14.5}, {11, 7, 8, 21}};
    const Reach quick[4] = {{12.5, 7, 11, 18}, {13.5, 3, 13.5, 21}, {13.5, 9, 13.5, 15}, {10, 5, 12.5, 19}};
    Reach r = (fast ? quick : slow)[pose];
    double armWidth = fast ? 1.6 : 2.2;
    s.Line(ox + 5.5, oy + 7, ox + r.upperX, oy + r.upperY, skin, armWidth);
    s.Line(ox + 5.5, oy + 17, ox + r.lowerX, oy + r.lowerY, skin, armWidth);
    if (fast) {
        PixelEffects::ShadedEllipse(s, ox + 5.5, oy + 12, 3.2, 5.2, kHuskDark, kHuskSkin, Palette::Ink);
        // Ribs show through the torn back.
        for (int y = 9; y <= 15; y += 2) s.PixelLine(ox + 4, oy + y, ox + 6, oy + y, kHuskLight);
    } else {
        PixelEffects::ShadedEllipse(s, ox + 5.5, oy + 12, 4.2, 6.8, Palette::Rust, Palette::Clay,
                                    Palette::RustDark);
        s.Set(ox + 3, oy + 9, Palette::RustDark);
        s.Set(ox + 4, oy + 15, dark);
        s.Set(ox + 6, oy + 16, dark);
    }
    int tilt = pose == kLooking ? 1 : 0;
    PaintHead(s, ox + 6.5, oy + 12 + tilt, fast ? 2.2 : 2.6, skin, light);
    s.Set(ox + 5, oy + 11 + tilt, Palette::Blood);
    s.Set(ox + 6, oy + 11 + tilt, Palette::BloodDark);
    SpriteKit::Finish(s, {ox, oy, ox + kFrameW, oy + kFrameH});
    // Eyes and claws go over the outline.
    Rgba eye = pose == kAlert || pose == kAttacking ? Palette::Yellow : Palette::Amber;
    if (fast) eye = pose == kAlert || pose == kAttacking ? Palette::Hot : Palette::Red;
    s.Set(ox + 9, oy + 11 + tilt, eye);
    s.Set(ox + 9, oy + 13 + tilt, eye);
    if (pose == kAttacking) {
        Rgba claw = fast ? Palette::White : Palette::Blood;
        s.Set(ox + int(r.upperX), oy + int(r.upperY), claw);
        s.Set(ox + int(r.lowerX), oy + int(r.lowerY), claw);
        s.Blend(ox + int(r.upperX) - 1, oy + int(r.upperY) + 1, Palette::Blood.WithAlpha(200));
    }
}

Canvas PaintEnemySheet() {
    Canvas sheet(56, 240);
    const Outfit* gunners[3] = {&kPistolCop, &kShotgunner, &kGunner};
    for (int kind = 0; kind < 6; ++kind)
        for (int pose = 0; pose < 4; ++pose) {
            // Each pose is painted on its own so nothing reaches into the next frame.
            Canvas frame(kFrameW, kFrameH);
            if (kind < 3)
                PaintGunner(frame, 0, 0, kind, *gunners[kind], Pose(pose));
            else if (kind == 3)
                PaintBaton(frame, 0, 0, kBaton, Pose(pose));
            else
                PaintZombie(frame, 0, 0, Pose(pose), kind == 5);
            sheet.Draw(frame, pose * kFrameW, kind * kFrameH);
        }
    return sheet;
}
}  // namespace

void AddEnemyPictures(PictureSet& set) {
    set.Add("Resources/Textures/std_enemy.png", PaintEnemySheet());
    set.Add("Resources/Textures/std_enemyfeet.png",
            SpriteKit::StrideStrip(Palette::Night, Palette::Slate, Palette::Ink));
}
