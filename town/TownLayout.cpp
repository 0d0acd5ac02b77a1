/*
 * Works out where everything in the town stands, as plain data for one screen shape. Make turns
 * the screen size into a view size and hands it to one of two builders, a wide town with two
 * streets or a tall one with three. Each builder fills the same fields: streets, buildings,
 * ladders, a graph of walkable points, props and the places of the controls. Buildings and points
 * are tied together by name, so the names in the different lists have to agree.
 */
#include "town/TownLayout.h"

#include <algorithm>

#include "presentation/CameraLoader.h"

namespace tc {
namespace {

using A = AnimationToPoint;

// Landscape: two streets, the upper one on a terrace whose stone face stands behind the lower one,
// joined by a ladder. Every building stands inside the 4:3 view; wider screens see more land.
TownLayout Landscape(float aspect) {
    TownLayout l;
    l.portrait = false;
    l.ortho = 80;
    // ortho is half the view's height, so half the width is 80 times the aspect: about 107 at 4:3
    // and 187 at 21:9, the widest Make lets through. The picture reaches 200 to each side and so
    // covers both.
    l.halfWidth = 80 * aspect;
    l.pictureLeft = -200;
    l.pictureRight = 200;
    l.pictureBottom = -90;
    l.pictureTop = 90;
    l.skyBottom = 8;
    const float lower = -50, upper = 14;
    l.streets = {{lower, -200, 200}, {upper, -200, 200}};
    l.buildings = {
        {"Blacksmith", {-50, lower}, "Town_Roof_Slate", "Town_WallStone", true},
        {"Puzzled", {-10, lower}, "Town_Roof_Violet", "Town_WallTimber", true},
        {"Trainer", {38, lower}, "Town_Roof_Red", "Town_WallPlaster", false},
        {"Armourer", {-78, upper}, "Town_Roof_Blue", "Town_WallStone", false},
        {"Jeweler", {-36, upper}, "Town_Roof_Teal", "Town_WallPlaster", true},
        {"Shieldmaker", {42, upper}, "Town_Roof_Orange", "Town_WallTimber", false},
    };
    l.dungeon = {84, lower};
    l.gate = {86, upper};
    l.bed = {-90, lower};
    // The ladder's x must equal that of LadderFoot and LadderHead below, or the climb would miss
    // the drawn ladder.
    l.ladders = {{14, lower, upper}};
    l.waypoints = {{"BedSide", {-70, lower}}, {"LadderFoot", {14, lower}}, {"LadderHead", {14, upper}}};
    l.startPoint = "BedSide";
    // Each edge joins neighbours along a street, in order of x, so a walk from Puzzled to Trainer
    // passes LadderFoot on the way. The one Climb edge is the sole link between the streets;
    // without it the upper one can't be reached. Renaming a building or waypoint means renaming it
    // here too.
    l.edges = {{"BedSide", "Blacksmith"},        {"Blacksmith", "Puzzled"},     {"Puzzled", "LadderFoot"},
               {"LadderFoot", "Trainer"},        {"Trainer", "Dungeon"},        {"LadderFoot", "LadderHead", A::Climb},
               {"Armourer", "Jeweler"},          {"Jeweler", "LadderHead"},     {"LadderHead", "Shieldmaker"},
               {"Shieldmaker", "DoorOpen"}};
    l.twinkleTrigger = {-30, lower};
    // Smaller z stands further forward: about 14 to 19 around the lower street, 26 to 27 on the
    // bank and 38 to 41 around the upper street. Small steps such as 27 and 27.1 give neighbouring
    // trees a fixed order. Heights written from a street move with it, so lower + 6.5 puts a lamp
    // at -43.5; the bank's heights are fixed and need changing by hand if a street moves.
    l.props = {
        {"Town_Pine", {-128, upper + 9, 41}, 0.55f},  {"Town_Pine", {-146, upper + 7, 41.2f}, 0.45f},
        {"Town_Oak", {-104, upper + 10, 41.5f}, 0.6f}, {"Town_Oak", {124, upper + 10, 41}, 0.6f},
        {"Town_Pine", {150, upper + 9, 41}, 0.55f},   {"Town_Oak", {176, upper + 10, 41.2f}, 0.6f},
        {"Town_Well", {-8, upper + 5.5f, 39}, 0.5f},   {"Town_Fence", {-108, upper + 3, 38}, 0.5f},
        {"Town_Fence", {116, upper + 3, 38}, 0.5f},   {"Town_Bush", {62, upper + 2.5f, 38}, 0.45f},
        {"Town_Flowers", {-56, upper + 1.5f, 38}, 0.35f},
        {"Town_Lamp", {-36, lower + 6.5f, 18}, 0.45f},  {"Town_Lamp", {58, lower + 6.5f, 18}, 0.45f},
        {"Town_Barrel", {-70, lower + 3, 17}, 0.4f},   {"Town_Crate", {-30, lower + 3, 17}, 0.4f},
        {"Town_Signpost", {112, lower + 5, 18}, 0.45f}, {"Town_Pine", {-130, lower + 10, 19}, 0.6f},
        {"Town_Oak", {-158, lower + 11, 19.2f}, 0.65f}, {"Town_Oak", {138, lower + 10, 19}, 0.6f},
        {"Town_Pine", {166, lower + 10, 19.1f}, 0.6f},  {"Town_Bush", {-112, lower + 2.5f, 17}, 0.5f},
        {"Town_Bush", {120, lower + 2.5f, 17}, 0.5f},  {"Town_Flowers", {22, lower - 12, 16}, 0.4f},
        {"Town_Flowers", {-98, lower - 16, 16}, 0.4f}, {"Town_Tuft", {-20, lower - 20, 16}, 0.5f},
        {"Town_Tuft", {64, lower - 18, 16}, 0.5f},     {"Town_Tuft", {-140, lower - 14, 16}, 0.5f},
        {"Town_Flowers", {150, lower - 20, 16}, 0.4f},
        // On the bank between the streets, behind the lower houses.
        {"Town_Pine", {-90, -26, 27}, 0.62f},          {"Town_Bush", {-72, -38, 26}, 0.5f},
        {"Town_Oak", {-30, -20, 27.2f}, 0.7f},         {"Town_Pine", {22, -24, 27.1f}, 0.6f},
        {"Town_Oak", {62, -18, 27}, 0.72f},          {"Town_Pine", {112, -26, 27.3f}, 0.72f},
        {"Town_Oak", {-126, -18, 27}, 0.78f},          {"Town_Pine", {-156, -30, 27.2f}, 0.66f},
        {"Town_Oak", {152, -16, 27.1f}, 0.76f},        {"Town_Bush", {-12, -40, 26}, 0.45f},
        // In front of the lower street.
        {"Town_Fence", {-132, lower - 11, 15}, 0.5f},  {"Town_Fence", {-122, lower - 11, 15}, 0.5f},
        {"Town_Fence", {122, lower - 11, 15}, 0.5f},   {"Town_Fence", {132, lower - 11, 15}, 0.5f},
        {"Town_Bush", {-64, lower - 22, 15}, 0.55f},   {"Town_Bush", {48, lower - 24, 15}, 0.5f, true},
        {"Town_Rock", {-6, lower - 17, 15}, 0.4f},     {"Town_Flowers", {84, lower - 15, 15}, 0.45f},
        {"Town_Butterfly", {-40, lower - 12, 14}, 0.6f},
    };
    l.settingsButton = {l.halfWidth - 9, 71, -3};
    // The bar and the settings button follow the view's edges, so they move outwards on wider
    // screens. The button's 71 is 9 below the view's top of 80. The counter below has a fixed
    // place instead.
    l.bars = {{{-l.halfWidth + 4, 71, -6}}};
    // In the sky between the bar and the settings button, over the end-game gate's side.
    l.counter = {50, 60};
    return l;
}

// Portrait: three streets stacked up a hillside, each joined to the next by a ladder; the picture is
// wider than the phone, and the shieldmaker and the end-game gate stand in its right part.
TownLayout Portrait(float ortho, float halfWidth) {
    TownLayout l;
    l.portrait = true;
    l.ortho = ortho;
    l.halfWidth = halfWidth;
    // The picture starts at the left edge of the view but runs on to 142 at the right. With a half
    // width of 56.25, the shieldmaker and the gate at x 104 lie outside the first view.
    l.pictureLeft = -halfWidth;
    l.pictureRight = 142;
    l.pictureBottom = -170;
    l.pictureTop = 170;
    l.skyBottom = 44;
    // Buildings and hero are drawn smaller here; Landscape leaves both scales at their defaults.
    l.buildingScale = 0.86f;
    l.heroScale = 0.64f;
    // The streets lie 52 apart, against 64 in landscape.
    const float bottom = -74, middle = -22, top = 30;
    l.streets = {{bottom, -80, 150}, {middle, -80, 150}, {top, -80, 150}};
    l.buildings = {
        {"Blacksmith", {-2, bottom}, "Town_Roof_Slate", "Town_WallStone", true},
        {"Puzzled", {-42, middle}, "Town_Roof_Violet", "Town_WallTimber", true},
        {"Trainer", {40, middle}, "Town_Roof_Red", "Town_WallPlaster", false},
        {"Shieldmaker", {104, middle}, "Town_Roof_Orange", "Town_WallTimber", false},
        {"Armourer", {-42, top}, "Town_Roof_Blue", "Town_WallStone", false},
        {"Jeweler", {12, top}, "Town_Roof_Teal", "Town_WallPlaster", true},
    };
    l.dungeon = {49, bottom};
    l.gate = {104, top};
    l.bed = {-46, bottom};
    // The two ladders stand at different x, so the way from the lowest street to the top one
    // climbs at 20, walks along the middle street to -14 and climbs again. The waypoints below
    // repeat these numbers and must change with them.
    l.ladders = {{20, bottom, middle}, {-14, middle, top}};
    l.waypoints = {{"BedSide", {-26, bottom}}, {"LowLadderFoot", {20, bottom}}, {"LowLadderHead", {20, middle}},
                   {"HighLadderFoot", {-14, middle}}, {"HighLadderHead", {-14, top}}};
    l.startPoint = "BedSide";
    l.edges = {{"BedSide", "Blacksmith"},          {"Blacksmith", "LowLadderFoot"},
               {"LowLadderFoot", "Dungeon"},       {"LowLadderFoot", "LowLadderHead", A::Climb},
               {"Puzzled", "HighLadderFoot"},      {"HighLadderFoot", "LowLadderHead"},
               {"LowLadderHead", "Trainer"},       {"Trainer", "Shieldmaker"},
               {"HighLadderFoot", "HighLadderHead", A::Climb},
               {"Armourer", "HighLadderHead"},     {"HighLadderHead", "Jeweler"},
               {"Jeweler", "DoorOpen"}};
    l.twinkleTrigger = {-16, bottom};
    // As in landscape, z falls towards the viewer, here with one more band: about 28 to 29 around
    // the middle street.
    l.props = {
        {"Town_Pine", {-58, top + 8, 41}, 0.5f},     {"Town_Oak", {58, top + 9, 41.2f}, 0.55f},
        {"Town_Pine", {130, top + 8, 41}, 0.5f},     {"Town_Fence", {74, top + 2.5f, 39}, 0.42f},
        {"Town_Well", {70, middle + 5, 29}, 0.45f},  {"Town_Bush", {-10, middle + 2, 28}, 0.4f},
        {"Town_Flowers", {136, middle + 1.5f, 28}, 0.35f},
        {"Town_Lamp", {-24, bottom + 6, 18}, 0.42f}, {"Town_Barrel", {24, bottom + 2.6f, 17}, 0.36f},
        {"Town_Oak", {86, bottom + 9, 19}, 0.55f}, {"Town_Pine", {118, bottom + 9, 19.1f}, 0.55f},
        {"Town_Signpost", {70, bottom + 4.5f, 18}, 0.4f},
        {"Town_Flowers", {-40, bottom - 14, 16}, 0.4f}, {"Town_Tuft", {10, bottom - 18, 16}, 0.5f},
        {"Town_Tuft", {60, bottom - 12, 16}, 0.5f},     {"Town_Flowers", {100, bottom - 20, 16}, 0.4f},
        // On the banks between the streets.
        {"Town_Pine", {-58, -50, 27}, 0.55f},  {"Town_Oak", {72, -46, 27.1f}, 0.62f},
        {"Town_Pine", {124, -52, 27.2f}, 0.55f}, {"Town_Bush", {2, -56, 26}, 0.45f},
        {"Town_Oak", {-62, 2, 42}, 0.6f},      {"Town_Pine", {62, 4, 42.1f}, 0.55f},
        {"Town_Oak", {124, 0, 42}, 0.6f},    {"Town_Bush", {-34, -6, 41}, 0.42f},
        // In front of the lowest street.
        {"Town_Fence", {-54, bottom - 12, 15}, 0.45f}, {"Town_Fence", {-45, bottom - 12, 15}, 0.45f},
        {"Town_Bush", {34, bottom - 24, 15}, 0.5f},    {"Town_Rock", {-14, bottom - 30, 15}, 0.4f},
        {"Town_Butterfly", {-20, bottom - 10, 14}, 0.55f},
        // Further down, seen on tall screens.
        {"Town_Flowers", {-50, bottom - 44, 15}, 0.45f}, {"Town_Bush", {-28, bottom - 58, 15}, 0.55f},
        {"Town_Rock", {22, bottom - 50, 15}, 0.45f},     {"Town_Flowers", {48, bottom - 66, 15}, 0.4f},
        {"Town_Pine", {-56, bottom - 74, 15}, 0.6f},     {"Town_Oak", {40, bottom - 82, 15.1f}, 0.7f},
        {"Town_Tuft", {-8, bottom - 72, 15}, 0.5f},      {"Town_Fence", {96, bottom - 40, 15}, 0.45f},
        {"Town_Bush", {120, bottom - 60, 15}, 0.5f},     {"Town_Flowers", {-4, bottom - 92, 15}, 0.45f},
    };
    // The bars stand under the top of the shortest screen of their class.
    l.settingsButton = {halfWidth - 9, ortho - 9, -3};
    // The bars' heights are fixed numbers, while the settings button and the counter are measured
    // from ortho and so move with the height of the view.
    l.bars = {{{-halfWidth + 3, 91, -6}, true, false, false},
              {{-halfWidth + 3, 96, -6}, true, true, false},
              {{-halfWidth + 3, 124, -6}, true, false, true}};
    // Under the settings button, right of the bar's end, a little smaller on the narrow view.
    l.counter = {halfWidth - 23, ortho - 32};
    l.counterScale = 0.88f;
    return l;
}

} // namespace

TownLayout TownLayout::Make(bool portrait, float w, float h) {
    // A size that isn't positive would give a useless or infinite ratio, so a standard one stands
    // in: 540 by 960 for portrait, 1024 by 768 for landscape.
    if (w <= 0 || h <= 0) {
        w = portrait ? 540.0f : 1024.0f;
        h = portrait ? 960.0f : 768.0f;
    }
    // The aspect is held between 4:3 and 21:9 so that the view neither cuts off buildings nor runs
    // past the picture. 1920 by 1080 gives a half width of about 142; a 32:9 screen is laid out as
    // 21:9. The portrait flag decides the builder, not the ratio.
    if (!portrait) return Landscape(std::clamp(w / h, 4.0f / 3.0f, 21.0f / 9.0f));
    // When the camera code has no size for this screen, 100 is used; at 540 by 960 the half width
    // is then 56.25.
    const float ortho = CameraLoader::PortraitOrthoSize(w, h).value_or(100.0f);
    return Portrait(ortho, ortho * w / h);
}

// Compares the exact name and returns the first match. The dungeon, the gate and the bed have
// fields of their own and aren't found here, so callers must expect null. The pointer leads into
// this layout's own list and is good as long as the layout lives and the list isn't changed.
const TownLayout::Building* TownLayout::FindBuilding(const std::string& name) const {
    for (const Building& b : buildings)
        if (b.name == name) return &b;
    return nullptr;
}

} // namespace tc
