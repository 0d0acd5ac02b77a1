#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "run/InGameCharacterBase.h"

namespace tc {

// Where everything of the town stands, in the landscape view (160 high, laid out inside 4:3 and
// dressed out to 21:9) or the portrait one (133.33 wide, a picture that pans sideways to show its
// right part). Positions are the town picture's own; the streets are the lines the hero walks on.
struct TownLayout {
    struct Building {
        std::string name;      // the registry's name, also the nav point's
        eng::Vec2 at;          // the middle of its front, on its street
        std::string roof;      // its roof sprite
        std::string wall;      // its wall sprite
        bool chimney = false;
    };
    struct Street {
        float y = 0;           // the walking line
        float left = 0, right = 0;
    };
    struct Ladder {
        float x = 0, bottom = 0, top = 0; // street lines it joins
    };
    struct Point {
        std::string name;
        eng::Vec2 at;
    };
    struct Edge {
        std::string from, to;
        AnimationToPoint anim = AnimationToPoint::Walk;
    };

    bool portrait = false;
    float ortho = 80;              // the camera's half height as built
    float halfWidth = 106.67f;     // of the view at the screen's aspect
    float pictureLeft = -190, pictureRight = 190, pictureBottom = -160, pictureTop = 160;
    float skyBottom = 0;           // the horizon
    float buildingScale = 1;
    float heroScale = 0.72f;
    std::vector<Street> streets;   // lowest first
    std::vector<Building> buildings;
    eng::Vec2 dungeon, gate;
    eng::Vec2 bed; // where the hero lies: 20 short of the start point, the length of his wake-up jump
    std::vector<Ladder> ladders;
    std::vector<Point> waypoints;  // the unnamed ones (named after where they stand)
    std::vector<Edge> edges;       // walked both ways with the same animation
    std::string startPoint;        // the point by the bed the hero wakes to
    eng::Vec2 twinkleTrigger;
    // Props: name of sprite, place, scale.
    struct Prop {
        std::string sprite;
        eng::Vec3 at;
        float scale = 1;
        bool flip = false;
    };
    std::vector<Prop> props;
    // The screen corners the bar and the settings button sit in.
    eng::Vec3 settingsButton;
    // The resource bars: one per screen class in portrait, one in landscape.
    struct Bar {
        eng::Vec3 at;
        bool sizeSpecific = false, forTall = false, forSuperTall = false;
    };
    std::vector<Bar> bars;
    // The middle of the top-score plate, in view units.
    eng::Vec2 counter;
    float counterScale = 1;

    // The layout for a screen of width x height pixels.
    static TownLayout Make(bool portrait, float screenWidth, float screenHeight);
    const Building* FindBuilding(const std::string& name) const;
};

} // namespace tc
