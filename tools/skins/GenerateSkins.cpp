// Writes every skin's content from the one skin table (tools/skins/SkinTable.csv):
// - for each kind, one skin configuration asset per row (resources/Skins/<Kind>/Configs/<Kind><id>.json) and the
//   catalogue that lists them in table order (Skins/Bike/BikeSkins.json, Skins/Player/PlayerSkinsAndroid.json);
// - each skin's models (templates/Skins/<Kind>/<Kind><id> Gameplay.json and ... Ragdoll.json), variants of the
//   fallback models (templates/Skins/Fallback Bike Gameplay.json, ... Player ...): the same hierarchy, points,
//   containers, bones and rig, in the row's palette, shape and head item. The knocked-out models keep the parts as
//   bodies with colliders (the rider's joined by character joints, the bike's one body); the fallback models get
//   grey knocked-out models of their own. Bike34 has no knocked-out model;
// - each skin's shop icon (sprites/Skins/<Kind>/<Kind><id>.png, 256 x 256): the bike or the rider drawn flat in the
//   row's palette on a tile of its main colour, referenced by the configuration asset's spriteReference;
// - the catalogue entries of those models and icons in catalog.json (every "Skins/" entry is rewritten, the rest is
// kept
//   line for line) and the maps of resources/Skins/Bike/BikeSkinsConfig.json and
//   resources/Skins/Player/Player Skins Config mobile.json. The offer showcase maps stay empty.
// Files of skins the table no longer lists are removed. The output depends only on the table and the fallback
// models, so running it twice gives the same files.
//
// The table is checked first, and nothing is written when it is wrong: ids unique per kind, known purchase types,
// a product id on every InApp and InAppPack skin and on no other, product ids unique and apart from the store's
// fixed products, the pack skins Bike7 and Player19 of type InAppPack, known colours, shapes and head items, the
// animal shape on Bike34 alone, the capybara on Player17 and one jet bike (its model alone carries the flight and
// its fuel gauge).
//
// Run by hand from the repository root when the table or the fallback models change; the output is committed:
//   g++ -std=c++20 -O2 tools/skins/GenerateSkins.cpp -o /tmp/generate-skins
//   /tmp/generate-skins tools/skins/SkinTable.csv content
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

// One row of the skin table. The members stand in the order of the table's nine cells, with the
// line number last, because main() fills the struct by position; a new column has to be added in
// both places.
struct Row {
    std::string kind;
    int id = 0;
    std::string purchaseType;
    // Coins for a Coin skin and a number of ads, 2 to 5, for an Ad skin. Check() sets no rule for
    // the price of the other types.
    int price = 0;
    std::string name;
    std::string productId;
    std::vector<std::string> palette;  // bikes: frame, trim; riders: clothes, trousers, skin
    std::string shape;
    std::string headItem;
    // Counted from 1 over all lines of the table, blank and comment lines included, so a message
    // from Fail() points at the line an editor shows.
    int line = 0;

    // "Bike" and 7 give "Bike7". This text names the files, addresses and models, and Check() uses
    // it as the unique key, so the same number may appear once as a bike and once as a rider.
    std::string SkinId() const { return kind + std::to_string(id); }
};

// The store's own products; a skin may not be sold under one of these ids.
const std::set<std::string> kFixedProducts = {"bonus_rocket_24_hours",
                                              "bonus_ghost_24_hours",
                                              "bonus_coil_24_hours",
                                              "skip_5",
                                              "world_pass",
                                              "pack_1",
                                              "magic_pack",
                                              "magic_pack_without_no_ads",
                                              "chicken_rider_pack",
                                              "brainrot_pack",
                                              "vehicle_pack",
                                              "christmas_pack",
                                              "fire_horse_no_ads",
                                              "vip_club",
                                              "no_ads",
                                              "remove_ads"};

// Doubles as the list of known kinds: Check() refuses a kind that is no key here, and main() makes
// one pass per key. A std::map runs in key order, so bikes are written before riders however the
// table mixes them.
const std::map<std::string, std::string> kCatalogues = {{"Bike", "Skins/Bike/BikeSkins"},
                                                        {"Player", "Skins/Player/PlayerSkinsAndroid"}};

// The bright palette the skins are coloured from.
const std::map<std::string, std::string> kColours = {
    {"red", "#E53935"},    {"orange", "#FB8C00"}, {"yellow", "#FDD835"},  {"lime", "#C0CA33"},   {"green", "#43A047"},
    {"mint", "#1DE9B6"},   {"teal", "#00ACC1"},   {"sky", "#29B6F6"},     {"blue", "#1E63E9"},   {"navy", "#283593"},
    {"purple", "#8E24AA"}, {"pink", "#FF6FB5"},   {"magenta", "#D81B60"}, {"brown", "#8D5A3B"},  {"tan", "#D7A86E"},
    {"gold", "#FFC107"},   {"white", "#FAFAFA"},  {"black", "#263238"},   {"silver", "#CFD8DC"}, {"peach", "#F2C9A0"},
    {"cocoa", "#A86B45"},  {"leaf", "#8BC34A"},   {"lava", "#FF5722"}};
// For hooves, shoes and the antenna's rod, which look the same whatever the row's palette.
const char* const kDark = "#3A3A3A";

// "classic" has no branch in BikeShapeOf(), BikeParts() or SetRide(): it keeps the fallback bike's
// proportions and ride and only takes the colours. A new name added here alone would behave in the
// same way.
const std::set<std::string> kBikeShapes = {"classic", "sport", "chunky", "chopper", "jet", "animal"};
// "regular" keeps the fallback rider's proportions; RiderModel() handles the other three by name.
const std::set<std::string> kRiderShapes = {"regular", "stocky", "slim", "capybara"};
// "none" has to be written out for a bare-headed rider, since an empty cell is not in this set.
// HeadItem() has no branch for it and so returns no parts.
const std::set<std::string> kHeadItems = {"none", "cap",   "helmet",  "crown",   "tophat", "horns",
                                          "chef", "santa", "antenna", "bandana", "wizard"};

const char* const kAnimalBike = "Bike34";  // the one bike without a knocked-out model
// Check() ties this id to the capybara shape and insists that the table lists it.
const char* const kCapybara = "Player17";

// Asset kinds of the skin model cache, in its numbering (they go into the GUIDs).
enum Kind { PlayerGameplay = 0, PlayerRagdoll = 1, BikeGameplay = 2, BikeRagdoll = 3, PlayerIcon = 4, BikeIcon = 5 };

// Cuts a line at each separator and keeps empty cells. An empty line gives no cells at all.
std::vector<std::string> Split(const std::string& line, char separator) {
    std::vector<std::string> cells;
    std::stringstream in(line);
    std::string cell;
    while (std::getline(in, cell, separator))
        cells.push_back(cell);
    // getline does not report an empty cell after a final separator, so it is put back: "a,b,"
    // gives "a", "b" and "". Bike rows end that way, because their head item is empty, and would
    // otherwise count 8 cells instead of 9.
    if (!line.empty() && line.back() == separator) cells.emplace_back();
    return cells;
}

// Makes a JSON string of the text. Only quotes and backslashes are escaped, so the text must hold
// no control characters; table cells come from a single line and hold no newline.
std::string Quote(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

// Returns false so that a check can report and clear its flag in one statement. Nothing stops at
// the first message.
bool Fail(const Row& row, const std::string& message) {
    std::fprintf(stderr, "line %d (%s%d): %s\n", row.line, row.kind.c_str(), row.id, message.c_str());
    return false;
}

// Goes through all rows and reports all problems it finds, so the table can be corrected in one
// go. The code after it relies on the result: palettes have the right length and their colours
// exist, which is what lets the model and icon code index the palette and call kColours.at()
// without checks of its own.
bool Check(const std::vector<Row>& rows) {
    bool ok = true;
    std::set<std::string> ids, products;
    const std::set<std::string> types = {"None", "Coin", "Ad", "InAppPack", "InApp"};
    for (const Row& row : rows) {
        const std::string id = row.SkinId();
        // Whatever is not "Bike" is judged by the rider's rules, so an unknown kind may bring
        // further messages along with its own.
        const bool bike = row.kind == "Bike";
        const bool inApp = row.purchaseType == "InApp" || row.purchaseType == "InAppPack";
        if (!kCatalogues.count(row.kind)) ok = Fail(row, "unknown kind " + row.kind);
        if (!types.count(row.purchaseType)) ok = Fail(row, "unknown purchase type " + row.purchaseType);
        // insert() reports false in `second` when the id is already there, so the second row of a
        // pair is the one named.
        if (!ids.insert(id).second) ok = Fail(row, "id listed twice");
        if (row.name.empty()) ok = Fail(row, "no name");
        if (inApp && row.productId.empty()) ok = Fail(row, "an in-app skin needs a product id");
        if (!inApp && !row.productId.empty()) ok = Fail(row, "only in-app skins have a product id");
        // Empty product ids are left out of the set; otherwise the second skin without one would
        // count as a duplicate.
        if (!row.productId.empty() && !products.insert(row.productId).second) ok = Fail(row, "product id used twice");
        if (kFixedProducts.count(row.productId)) ok = Fail(row, "product id is one of the store's own products");
        if (row.purchaseType == "Coin" && row.price <= 0) ok = Fail(row, "a coin skin needs a price");
        if (row.purchaseType == "Ad" && (row.price < 2 || row.price > 5)) ok = Fail(row, "an ad skin costs 2-5 ads");
        if ((id == "Bike7" || id == "Player19") && row.purchaseType != "InAppPack")
            ok = Fail(row, "the pack skins are InAppPack");
        if (row.palette.size() != (bike ? 2u : 3u))
            ok = Fail(row, bike ? "a bike's palette is frame/trim" : "a rider's palette is clothes/trousers/skin");
        for (const std::string& colour : row.palette)
            if (!kColours.count(colour)) ok = Fail(row, "unknown colour " + colour);
        if (!(bike ? kBikeShapes : kRiderShapes).count(row.shape)) ok = Fail(row, "unknown shape " + row.shape);
        if (bike && !row.headItem.empty()) ok = Fail(row, "bikes wear no head item");
        if (!bike && !kHeadItems.count(row.headItem)) ok = Fail(row, "unknown head item " + row.headItem);
        // Comparing the two conditions catches both mistakes: the animal shape on another bike,
        // and Bike34 with another shape.
        if ((row.shape == "animal") != (id == kAnimalBike)) ok = Fail(row, "the animal mount is Bike34, alone");
        if (id == kCapybara && row.shape != "capybara") ok = Fail(row, "Player17 is the capybara rider");
    }
    // Counted over the whole table, since no single row can tell whether there is exactly one.
    // None and two are both refused, and the message gives the number found.
    int jets = 0;
    for (const Row& row : rows)
        jets += row.shape == "jet";
    if (jets != 1) {
        std::fprintf(stderr, "one bike is the jet bike, not %d\n", jets);
        ok = false;
    }
    // The rules tied to an id only apply to rows that exist, so these ids are looked for
    // separately. The first bike and the first rider are required as well.
    for (const char* pack : {"Bike7", "Player19", "Bike1", "Player1", kAnimalBike, kCapybara})
        if (!ids.count(pack)) {
            std::fprintf(stderr, "the skin %s is missing\n", pack);
            ok = false;
        }
    return ok;
}

// A resource path without its extension: main() adds ".json" for the file, while the catalogue
// list and the maps name the resource as it stands. Bike 7 gives "Skins/Bike/Configs/Bike7".
std::string ConfigPath(const Row& row) {
    return "Skins/" + row.kind + "/Configs/" + row.SkinId();
}

// Creates the folders on the way and replaces the whole file. Binary mode keeps line ends as "\n"
// on every platform, so the output does not depend on where the tool runs.
bool WriteFile(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out << text;
    return bool(out);
}

// On failure `text` keeps its old value. An empty file is no failure: it gives an empty text and
// true.
bool ReadFile(const fs::path& file, std::string& text) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::stringstream all;
    all << in.rdbuf();
    text = all.str();
    return true;
}

// One space of indent and a final newline. The ordered JSON type writes members in the order they
// were added, which keeps repeated runs identical and differences small.
std::string Dump(const Json& json) {
    return json.dump(1) + "\n";
}

// ---------------------------------------------------------------------------------------------------------------
// Models.

double Round(double v) {
    // Four decimals, so products of table factors do not leave long tails in the files: 0.62345678
    // becomes 0.6235.
    return std::round(v * 10000) / 10000;
}
Json Vec(double x, double y, double z) {
    return Json::array({Round(x), Round(y), Round(z)});
}

// Builds one visible part: a primitive mesh with a colour. The rotation is written only when one
// is given. KeepParts() later reads the mesh name back to choose a collider, and the recolouring
// passes expect the colour as a string, so both fields keep this form.
Json Mesh(const std::string& name, Json position, Json scale, const std::string& colour, const char* shape = "Cube",
          Json rotation = nullptr) {
    Json transform = {{"position", std::move(position)}, {"scale", std::move(scale)}};
    if (!rotation.is_null()) transform["rotation"] = std::move(rotation);
    return {{"name", name},
            {"transform", transform},
            {"components", Json::array({{{"type", "MeshFilter"}, {"fields", {{"mesh", shape}}}},
                                        {{"type", "MeshRenderer"}, {"fields", {{"color", colour}}}}})}};
}

// An object without a mesh of its own that carries others. In the knocked-out models it survives
// only while one of its children does.
Json Group(const std::string& name, Json position, Json children, Json rotation = nullptr) {
    Json transform = {{"position", std::move(position)}};
    if (!rotation.is_null()) transform["rotation"] = std::move(rotation);
    return {{"name", name}, {"transform", transform}, {"children", std::move(children)}};
}

// The first object named `name` in the tree under `node` (itself included), or null.
Json* Find(Json& node, const std::string& name) {
    // Depth first, a node before its children and earlier children before later ones; where a name
    // occurs twice, that order decides. The name has to match in full, so "Head" does not find
    // "Head Mesh".
    if (node.value("name", "") == name) return &node;
    if (node.contains("children"))
        for (Json& child : node["children"])
            if (Json* found = Find(child, name)) return found;
    return nullptr;
}

// For objects the generator cannot do without. The exception ends the run through the handler in
// main(), which prints the name that was not found.
Json& Require(Json& node, const std::string& name) {
    Json* found = Find(node, name);
    if (!found) throw std::runtime_error("the fallback model has no object '" + name + "'");
    return *found;
}

// Visits a node before its children and looks the children up only afterwards. The visitor may
// therefore replace the node or its child list, as the last pass of RiderKnockedOut() does.
void ForEach(Json& node, const std::function<void(Json&)>& visit) {
    visit(node);
    if (node.contains("children"))
        for (Json& child : node["children"])
            ForEach(child, visit);
}

// Null for groups and points; the recolouring passes use that to skip objects that show nothing.
Json* MeshRendererOf(Json& node) {
    if (node.contains("components"))
        for (Json& c : node["components"])
            if (c.value("type", "") == "MeshRenderer") return &c;
    return nullptr;
}

// Empty when the object has no MeshFilter, which tells KeepParts() to add no collider.
std::string MeshShapeOf(const Json& node) {
    if (node.contains("components"))
        for (const Json& c : node["components"])
            if (c.value("type", "") == "MeshFilter") return c["fields"].value("mesh", "");
    return {};
}

// Takes out every descendant with one of these names together with all that hangs below it; the
// node itself stays. The child lists are rebuilt, so references into the tree below `node` must be
// fetched again afterwards.
void RemoveChildren(Json& node, const std::set<std::string>& names) {
    if (!node.contains("children")) return;
    Json kept = Json::array();
    for (Json& child : node["children"]) {
        if (names.count(child.value("name", ""))) continue;
        RemoveChildren(child, names);
        kept.push_back(child);
    }
    node["children"] = kept;
}

// Multiplies the object's scale by (x, y, z); a factor of 1 leaves that axis as it was written.
void Scale(Json& node, double x, double y, double z) {
    // Expects the scale written as three numbers. With a factor of 1.15 on one axis, 0.35 becomes
    // 0.4025.
    Json& s = node["transform"]["scale"];
    const double factors[] = {x, y, z};
    for (int axis = 0; axis < 3; ++axis)
        if (factors[axis] != 1) s[axis] = Round(s[axis].get<double>() * factors[axis]);
}

// Bike: per shape, how the frame is stretched and thickened and what it carries.
struct BikeShape {
    // All three are factors on the fallback bike's measures, so 1 means unchanged.
    double length = 1;     // along the bike, on every point and tube under the lean frame
    double tube = 1;       // thickness of the frame's tubes
    double tyreWidth = 1;  // width of the tyres
};

// The braces follow the member order length, tube, tyre width: "chunky" is 3 % shorter, with tubes
// 1.6 times and tyres 2.2 times as thick. "classic" and "animal" reach the last line and get all
// ones.
BikeShape BikeShapeOf(const std::string& shape) {
    if (shape == "sport") return {1.04, 0.8, 0.8};
    if (shape == "chunky") return {0.97, 1.6, 2.2};
    if (shape == "chopper") return {1.06, 1.2, 1.4};
    if (shape == "jet") return {1.03, 1.1, 1.2};
    return {};
}

// A named colour of the palette, for parts whose colour is part of their look whatever the skin's.
std::string Fixed(const std::string& name) {
    return kColours.at(name);
}

// Parts a shape adds to the frame, in the lean frame's space before it is stretched.
Json BikeParts(const std::string& shape, const std::string& main, const std::string& trim) {
    // Positions here are those of the unstretched bike. BikeModel() adds the parts before its
    // stretching pass, so they move with the frame: the sport tail light at -0.46 ends at -0.46 *
    // 1.04 = -0.4784. None of the names is one that pass recolours or thickens, so the colours and
    // sizes chosen here stay.
    Json parts = Json::array();
    if (shape == "sport") {
        parts.push_back(Mesh("Number Plate", Vec(0, 0.62, 0.5), Vec(0.22, 0.14, 0.02), trim));
        parts.push_back(Mesh("Tail Light", Vec(0, 0.6, -0.46), Vec(0.08, 0.05, 0.03), Fixed("red")));
    } else if (shape == "chunky") {
        parts.push_back(Mesh("Front Mudguard", Vec(0, 0.64, 0.6), Vec(0.2, 0.03, 0.42), main));
        parts.push_back(Mesh("Back Mudguard", Vec(0, 0.64, -0.6), Vec(0.2, 0.03, 0.42), main));
    } else if (shape == "chopper") {
        parts.push_back(Mesh("Sissy Bar", Vec(0, 0.74, -0.44), Vec(0.03, 0.3, 0.03), trim));
        parts.push_back(Mesh("Backrest", Vec(0, 0.86, -0.45), Vec(0.2, 0.1, 0.03), trim));
        parts.push_back(Mesh("Headlight", Vec(0, 0.62, 0.56), Vec(0.12, 0.12, 0.12), Fixed("yellow"), "Sphere"));
    } else if (shape == "jet") {
        // One engine and one flame on either side, mirrored in x. The quarter turn about x lays
        // the cylinders, which stand along y, along the bike, so the second scale number is their
        // length. The flame's centre is 0.22 behind the engine's.
        for (double x : {-0.17, 0.17}) {
            const std::string side = x < 0 ? "Left" : "Right";
            parts.push_back(
                Mesh(side + " Jet Engine", Vec(x, 0.42, -0.36), Vec(0.14, 0.2, 0.14), trim, "Cylinder", Vec(90, 0, 0)));
            parts.push_back(Mesh(side + " Jet Flame", Vec(x, 0.42, -0.58), Vec(0.1, 0.03, 0.1), Fixed("lava"),
                                 "Cylinder", Vec(90, 0, 0)));
        }
        parts.push_back(Mesh("Tail Fin", Vec(0, 0.74, -0.5), Vec(0.03, 0.18, 0.2), main));
    }
    return parts;
}

// The animal mount: a pony's body, neck, head and legs in place of the frame and the wheels' tyres; the
// stirrups stay on the pedals and the reins on the bars, so the rider's points and containers are the bike's.
void MakeAnimal(Json& lean, const std::string& main, const std::string& trim) {
    // Has to come before the frame is looked up: removing parts rebuilds the child lists, and a
    // reference taken earlier would no longer be valid. These parts are removed by name wherever
    // they hang below the lean frame; the tubes go further down, when the frame's children are
    // replaced.
    RemoveChildren(lean, {"Tyre", "Hub", "Left Crank Arm", "Right Crank Arm", "Stem"});
    Json& frame = Require(lean, "Frame");
    const std::string black = kColours.at("black");
    Json legs[2];
    // A front and a back pair, 0.4 ahead of and behind the middle. Legs hang from the group's
    // height of 0.33, so the hooves' centres come to 0.33 - 0.3 = 0.03, just above the frame's own
    // zero.
    for (int i = 0; i < 2; ++i) {
        Json parts = Json::array();
        for (double x : {-0.09, 0.09}) {
            const std::string side = x < 0 ? "Left" : "Right";
            parts.push_back(Mesh(side + " Leg", Vec(x, -0.15, 0), Vec(0.08, 0.15, 0.08), main, "Capsule"));
            parts.push_back(Mesh(side + " Hoof", Vec(x, -0.3, 0), Vec(0.09, 0.05, 0.11), kDark));
        }
        legs[i] = Group(i == 0 ? "Front Legs" : "Back Legs", Vec(0, 0.33, i == 0 ? 0.4 : -0.4), parts);
    }
    frame["id"] = "animalFrame";
    // The frame carries the Animator. Its id is what the AnimalAnimator on the model's root names,
    // and BikeSkinComponent names that one in turn; BikeModel() adds those two links. Changing an
    // id here means changing it there.
    frame["components"] = Json::array({{{"type", "Animator"},
                                        {"id", "animalAnimatorController"},
                                        {"fields", {{"controller", {{"file", "animation/Animal.controller"}}}}}}});
    // Replaces the frame's whole child list, so none of the fallback's tubes or seat parts kept
    // under it remain. Eyes, ears and legs come in pairs mirrored in x.
    frame["children"] = Json::array(
        {Mesh("Body", Vec(0, 0.42, 0), Vec(0.34, 0.5, 0.36), main, "Capsule", Vec(90, 0, 0)),
         Mesh("Neck", Vec(0, 0.62, 0.5), Vec(0.15, 0.2, 0.15), main, "Capsule", Vec(35, 0, 0)),
         Mesh("Mane", Vec(0, 0.7, 0.44), Vec(0.05, 0.26, 0.12), trim, "Cube", Vec(35, 0, 0)),
         Mesh("Pony Head", Vec(0, 0.84, 0.68), Vec(0.17, 0.17, 0.3), main),
         Mesh("Snout", Vec(0, 0.8, 0.84), Vec(0.13, 0.11, 0.1), trim),
         Mesh("Left Ear", Vec(-0.06, 0.96, 0.6), Vec(0.04, 0.1, 0.04), main),
         Mesh("Right Ear", Vec(0.06, 0.96, 0.6), Vec(0.04, 0.1, 0.04), main),
         Mesh("Left Eye", Vec(-0.087, 0.87, 0.74), Vec(0.035, 0.035, 0.035), black, "Sphere"),
         Mesh("Right Eye", Vec(0.087, 0.87, 0.74), Vec(0.035, 0.035, 0.035), black, "Sphere"),
         Mesh("Tail", Vec(0, 0.44, -0.6), Vec(0.06, 0.18, 0.06), trim, "Capsule", Vec(-40, 0, 0)), legs[0], legs[1]});
}

// How a shape rides: pedalling speed (degrees a second at max speed), steering and lean. Shapes not listed keep
// the fallback model's values.
void SetRide(Json& root, const std::string& shape) {
    // Units are degrees: a second for the pedalling, plain angles for steering and lean.
    struct Ride {
        double pedalingSpeed;
        int maxSteerAngle;
        double maxLayingAngle;
    };
    const std::map<std::string, Ride> rides = {
        {"sport", {660, 30, 24}},                               // spins fast, leans hard
        {"chunky", {450, 26, 14}},                              // heavy: slow crank, stays upright
        {"chopper", {420, 22, 16}},                             // long fork: little steering
        {"jet", {600, 28, 22}},     {"animal", {540, 34, 10}},  // a pony turns its head more than it leans
    };
    const auto ride = rides.find(shape);
    if (ride == rides.end()) return;
    // The riding values belong to the BikeAnimation component on the model's root. Only these
    // three fields are overwritten; the rest of the component stays as in the fallback.
    for (Json& c : root["components"])
        if (c.value("type", "") == "BikeAnimation") {
            c["fields"]["_pedalingSpeed"] = ride->second.pedalingSpeed;
            c["fields"]["_maxSteerAngle"] = ride->second.maxSteerAngle;
            c["fields"]["_maxLayingAngle"] = ride->second.maxLayingAngle;
        }
}

// The jet bike's flight: the jet itself on the model's root, bound to the vehicle's bike when the model is
// installed, and its fuel gauge in a small canvas over the rider, shown on the player's bike only. A velocity
// change of 0.12 a step is a little over half of gravity's 0.196, so holding jump through a jump lifts the bike
// about 4 m above a plain jump's height, then it hovers, sinking slowly, until the tank is empty.
void AddFlight(Json& root) {
    // The id is the name by which the skin component and the gauge below refer to this component.
    root["components"].push_back({{"type", "BikeFlight"},
                                  {"id", "bikeFlight"},
                                  {"fields", {{"_flightForce", 0.12}, {"_maxFuel", 3}, {"_fuelRegenRate", 1}}}});
    // Fields that refer to other objects hold their ids, here the jet added above and the canvas
    // added at the end of this function.
    for (Json& c : root["components"])
        if (c.value("type", "") == "BikeSkinComponent") {
            c["fields"]["_bikeFlight"] = "bikeFlight";
            c["fields"]["_fuelCanvas"] = "fuelCanvas";
        }
    // The gauge is put together from the inside out: fill, area, bar, canvas. Its images take no
    // touches and the slider cannot be moved, so it only shows the fuel.
    Json fill = {
        {"id", "fuelFill"},
        {"name", "Fill"},
        {"rectTransform", {{"sizeDelta", {0, 0}}}},
        {"components",
         Json::array({{{"type", "Image"}, {"fields", {{"color", Fixed("lava")}, {"raycastTarget", false}}}}})}};
    // Stretched over the whole bar but 6 units smaller each way, which leaves a rim: a bar of 160
    // x 26 holds an area of 154 x 20.
    Json area = {{"name", "Fill Area"},
                 {"rectTransform", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {-6, -6}}}},
                 {"children", Json::array({fill})}};
    // The slider starts at 1, a full tank, and moves the object with the id "fuelFill".
    Json bar = {{"name", "Fuel Bar"},
                {"rectTransform", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}},
                {"components",
                 Json::array({{{"type", "Image"}, {"fields", {{"color", {0, 0, 0, 0.5}}, {"raycastTarget", false}}}},
                              {{"type", "Slider"},
                               {"id", "fuelBar"},
                               {"fields", {{"interactable", false}, {"value", 1}, {"fillRect", "fuelFill"}}}}})},
                {"children", Json::array({area})}};
    // The canvas is laid out in its own units and shrunk by 0.007, so 160 x 26 becomes 1.12 x
    // 0.182 in the model's space, 2.3 above its origin.
    root["children"].push_back(
        {{"id", "fuelCanvas"},
         {"name", "Fuel Canvas"},
         {"transform", {{"position", Vec(0, 2.3, 0)}, {"scale", 0.007}}},
         {"rectTransform", {{"sizeDelta", {160, 26}}}},
         {"components",
          Json::array({{{"type", "Canvas"}, {"fields", {{"renderMode", "WorldSpace"}}}},
                       {{"type", "FuelUI"}, {"fields", {{"_bikeFlight", "bikeFlight"}, {"_fuelBar", "fuelBar"}}}}})},
         {"children", Json::array({bar})}});
}

// Turns a copy of the fallback bike into the row's bike; the fallback itself must stay untouched,
// as the next rows and the fallback's own knocked-out model start from it. Parts are added or
// replaced first, and then one pass over the lean frame colours, thickens and stretches old and
// new parts alike.
Json BikeModel(const Json& fallback, const Row& row) {
    Json model = fallback;
    Json& root = model["objects"][0];
    root["name"] = row.SkinId() + " Gameplay";
    const std::string main = kColours.at(row.palette[0]), trim = kColours.at(row.palette[1]);
    Json& lean = Require(root, "Lean Frame");
    const BikeShape shape = BikeShapeOf(row.shape);

    if (row.shape == "animal") {
        // The animal takes over the frame and then needs its animator on the root, announced to
        // the skin component by id. The sets of tube names below find little to do on it, since
        // those parts are gone.
        MakeAnimal(lean, main, trim);
        root["components"].push_back({{"type", "AnimalAnimator"},
                                      {"id", "animalAnimator"},
                                      {"fields", {{"_animator", "animalAnimatorController"}}}});
        for (Json& c : root["components"])
            if (c.value("type", "") == "BikeSkinComponent") c["fields"]["_animalAnimator"] = "animalAnimator";
    } else {
        Json& frame = Require(lean, "Frame");
        for (Json& part : BikeParts(row.shape, main, trim))
            frame["children"].push_back(part);
    }

    SetRide(root, row.shape);
    if (row.shape == "jet") AddFlight(root);

    // Colours by part; the stretch moves every point with the parts, so the rider's grips and pedals follow.
    const std::set<std::string> framed = {"Top Tube", "Down Tube", "Seat Tube", "Chain Stay", "Fork", "Stem"};
    // Grouped by the axis along which each tube's mesh is long, so that the thickness factor falls
    // on the other two axes.
    const std::set<std::string> alongZ = {"Top Tube", "Chain Stay"};
    const std::set<std::string> alongY = {"Seat Tube", "Fork"};
    // Offsets of nested objects add up, so multiplying each one's z stretches the whole: a parent
    // at 0.5 with a child at 0.1 ends at 0.52 + 0.104 = 0.624, which is 0.6 * 1.04.
    ForEach(lean, [&](Json& node) {
        if (node.contains("transform") && node["transform"].contains("position") && shape.length != 1) {
            Json& p = node["transform"]["position"];
            p[2] = Round(p[2].get<double>() * shape.length);
        }
        Json* renderer = MeshRendererOf(node);
        // Comes after the stretch on purpose: points and containers have no renderer, yet have to
        // move with the frame.
        if (!renderer) return;
        const std::string name = node.value("name", "");
        // A reference into the model, so assigning to it recolours the part. get_ref throws when
        // the colour is not stored as text, for example as an array of numbers.
        std::string& colour = (*renderer)["fields"]["color"].get_ref<std::string&>();
        if (framed.count(name)) colour = main;
        if (name == "Seat" || name == "Hub") colour = trim;
        // The tyre mesh's own y axis is its width, so its diameter stays and the wheel keeps its
        // height.
        if (name == "Tyre") Scale(node, 1, shape.tyreWidth, 1);
        // On a chunky bike this makes the top tube 1.6 times as thick in x and y and 0.97 times as
        // long in z, matching the points that moved.
        if (alongZ.count(name)) Scale(node, shape.tube, shape.tube, shape.length);
        if (alongY.count(name)) Scale(node, shape.tube, 1, shape.tube);
        // Only thickened: its z scale stays as the fallback has it.
        if (name == "Down Tube") Scale(node, shape.tube, shape.tube, 1);
    });
    return model;
}

// Rider: the head item's parts, sized by the head (d is its diameter), upright in the rider's space.
Json HeadItem(const std::string& item, double d, const std::string& main, const std::string& trim) {
    // All sizes are in head diameters. With d = 0.3 the cap's centre is 0.09 above the head's and
    // the cap 0.312 wide, so a larger head gets a larger hat. Rotations are angles and go through
    // plain Vec() instead.
    auto v = [d](double x, double y, double z) { return Vec(x * d, y * d, z * d); };
    const std::string white = kColours.at("white"), gold = kColours.at("gold"), red = kColours.at("red"),
                      black = kColours.at("black");
    Json parts = Json::array();
    if (item == "cap") {
        parts.push_back(Mesh("Cap", v(0, 0.3, 0), v(1.04, 0.14, 1.04), main, "Cylinder"));
        parts.push_back(Mesh("Cap Brim", v(0, 0.22, 0.5), v(0.8, 0.05, 0.5), trim));
    } else if (item == "helmet") {
        parts.push_back(Mesh("Helmet", v(0, 0.08, -0.02), v(1.14, 1.02, 1.14), main, "Sphere"));
        parts.push_back(Mesh("Visor", v(0, 0.02, 0.52), v(0.72, 0.28, 0.1), black));
    } else if (item == "crown") {
        parts.push_back(Mesh("Crown", v(0, 0.5, 0), v(0.72, 0.16, 0.72), gold, "Cylinder"));
        parts.push_back(Mesh("Crown Jewel", v(0, 0.52, 0.37), v(0.16, 0.16, 0.16), red, "Sphere"));
    } else if (item == "tophat") {
        parts.push_back(Mesh("Hat Brim", v(0, 0.42, 0), v(1.25, 0.03, 1.25), main, "Cylinder"));
        parts.push_back(Mesh("Top Hat", v(0, 0.74, 0), v(0.76, 0.3, 0.76), main, "Cylinder"));
        parts.push_back(Mesh("Hat Band", v(0, 0.52, 0), v(0.78, 0.06, 0.78), trim, "Cylinder"));
    } else if (item == "horns") {
        parts.push_back(Mesh("Viking Helmet", v(0, 0.16, 0), v(1.08, 0.82, 1.08), kColours.at("silver"), "Sphere"));
        // The horns mirror each other: the opposite x needs the opposite turn about z, or both
        // would tilt to the same side.
        parts.push_back(Mesh("Left Horn", v(-0.55, 0.42, 0), v(0.14, 0.28, 0.14), white, "Capsule", Vec(0, 0, 35)));
        parts.push_back(Mesh("Right Horn", v(0.55, 0.42, 0), v(0.14, 0.28, 0.14), white, "Capsule", Vec(0, 0, -35)));
    } else if (item == "chef") {
        parts.push_back(Mesh("Chef Hat", v(0, 0.72, 0), v(0.8, 0.34, 0.8), white, "Cylinder"));
        parts.push_back(Mesh("Chef Hat Puff", v(0, 1.08, 0), v(1.0, 0.5, 1.0), white, "Sphere"));
    } else if (item == "santa") {
        parts.push_back(Mesh("Santa Hat", v(0, 0.52, 0), v(0.95, 0.26, 0.95), red, "Cylinder"));
        parts.push_back(Mesh("Hat Trim", v(0, 0.3, 0), v(1.06, 0.08, 1.06), white, "Cylinder"));
        parts.push_back(Mesh("Pompom", v(0.25, 0.86, -0.1), v(0.26, 0.26, 0.26), white, "Sphere"));
    } else if (item == "antenna") {
        parts.push_back(Mesh("Antenna", v(0, 0.72, 0), v(0.06, 0.26, 0.06), kDark, "Capsule"));
        parts.push_back(Mesh("Antenna Tip", v(0, 0.98, 0), v(0.2, 0.2, 0.2), trim, "Sphere"));
    } else if (item == "bandana") {
        parts.push_back(Mesh("Bandana", v(0, 0.14, 0), v(1.05, 0.12, 1.05), trim, "Cylinder"));
        parts.push_back(Mesh("Bandana Tail", v(0, 0.12, -0.62), v(0.1, 0.1, 0.4), trim));
    } else if (item == "wizard") {
        parts.push_back(Mesh("Wizard Brim", v(0, 0.4, 0), v(1.35, 0.03, 1.35), main, "Cylinder"));
        parts.push_back(Mesh("Wizard Hat", v(0, 0.6, 0), v(0.72, 0.2, 0.72), main, "Cylinder"));
        parts.push_back(Mesh("Wizard Hat Middle", v(0, 0.95, -0.04), v(0.46, 0.18, 0.46), main, "Cylinder"));
        parts.push_back(Mesh("Wizard Hat Tip", v(0, 1.24, -0.1), v(0.22, 0.14, 0.22), trim, "Cylinder"));
    }
    return parts;
}

// Like BikeModel(), works on a copy of the fallback rider. Colours and bulk change first, because
// the head's final size is needed before anything can be put on it.
Json RiderModel(const Json& fallback, const Row& row) {
    Json model = fallback;
    Json& root = model["objects"][0];
    root["name"] = row.SkinId() + " Gameplay";
    const std::string clothes = kColours.at(row.palette[0]), trousers = kColours.at(row.palette[1]),
                      skin = kColours.at(row.palette[2]);
    // Filled in by the pass below from the x scale of "Head Mesh", after the stocky shape has
    // enlarged it by 1.1, so that rider's hat grows as well. HeadItem() may only be called once
    // the pass is over.
    double head = 0;
    // Parts are recognised by their mesh names, which the left and right limbs share, so both
    // sides get the same colour. Names that are not listed keep the fallback's colour.
    ForEach(root, [&](Json& node) {
        Json* renderer = MeshRendererOf(node);
        if (!renderer) return;
        const std::string name = node.value("name", "");
        std::string& colour = (*renderer)["fields"]["color"].get_ref<std::string&>();
        if (name == "Pelvis" || name == "Torso" || name == "Upper Arm Mesh" || name == "Forearm Mesh") colour = clothes;
        if (name == "Thigh Mesh" || name == "Shin Mesh") colour = trousers;
        if (name == "Hand Mesh" || name == "Head Mesh") colour = skin;
        if (name == "Foot Mesh") colour = kDark;
        // Proportions: the bones stay (the limbs must reach the grips and pedals), the body's bulk changes.
        const bool trunk = name == "Pelvis" || name == "Torso";
        if (trunk && row.shape == "stocky") Scale(node, 1.25, 1, 1.15);
        if (trunk && row.shape == "slim") Scale(node, 0.85, 1, 0.9);
        if (trunk && row.shape == "capybara") Scale(node, 1.35, 1, 1.35);
        if (name == "Head Mesh" && row.shape == "stocky") Scale(node, 1.1, 1.1, 1.1);
        // Head items are sized by the head as it is drawn.
        if (name == "Head Mesh") head = node["transform"]["scale"][0].get<double>();
    });

    // The spine leans the chest and the head forward; the head's dress is set upright against that.
    Json& spine = Require(root, "Spine");
    // The spine's turn about x in degrees, or 0 when the fallback has none. The dress is turned by
    // the negative: a spine leaning 20 gives the hat -20, which cancels it.
    const double lean = spine["transform"].contains("rotation") ? spine["transform"]["rotation"][0].get<double>() : 0;
    Json dress = HeadItem(row.headItem, head, clothes, trousers);
    if (row.shape == "capybara") {
        Json& headMesh = Require(root, "Head Mesh");
        // x is left alone, so `head`, which was read from the x scale, still fits the sizes below.
        Scale(headMesh, 1, 0.9, 1.3);
        const double d = head;
        auto v = [d](double x, double y, double z) { return Vec(x * d, y * d, z * d); };
        const std::string black = kColours.at("black");
        // In head diameters the snout reaches 0.55 + 0.5 / 2 = 0.8 forward, which is where the
        // nose is centred. These parts join the head item's, so a capybara may wear a hat too.
        dress.push_back(Mesh("Snout", v(0, -0.12, 0.55), v(0.62, 0.5, 0.5), trousers));
        dress.push_back(Mesh("Nose", v(0, -0.02, 0.8), v(0.3, 0.14, 0.06), black));
        dress.push_back(Mesh("Left Ear", v(-0.34, 0.42, -0.12), v(0.2, 0.2, 0.12), trousers, "Sphere"));
        dress.push_back(Mesh("Right Ear", v(0.34, 0.42, -0.12), v(0.2, 0.2, 0.12), trousers, "Sphere"));
        dress.push_back(Mesh("Left Eye", v(-0.3, 0.18, 0.36), v(0.12, 0.12, 0.12), black, "Sphere"));
        dress.push_back(Mesh("Right Eye", v(0.3, 0.18, 0.36), v(0.12, 0.12, 0.12), black, "Sphere"));
    }
    // A bare-headed rider gets no "Head Item" object at all, and so no animator component with
    // nothing to move.
    if (!dress.empty()) {
        Json item = Group("Head Item", Vec(0, 0, 0), dress, Vec(-lean, 0, 0));
        // Lifts off the head in jumps, told by the rider's animator.
        item["components"] = Json::array({{{"type", "ItemOnHeadAnimator"}, {"fields", {{"_animator", "animator"}}}}});
        // Hung on the head bone, not on "Head Mesh": a child of the mesh would take on its scale,
        // which is uneven for the capybara.
        Require(root, "Head")["children"].push_back(item);
    }
    return model;
}

// ---------------------------------------------------------------------------------------------------------------
// Knocked-out models.

// A collider that matches a primitive mesh.
Json ColliderFor(const std::string& mesh) {
    // A cube and any unlisted mesh end at the box collider in the last line.
    if (mesh == "Sphere") return {{"type", "SphereCollider"}};
    if (mesh == "Capsule") return {{"type", "CapsuleCollider"}};
    if (mesh == "Cylinder") return {{"type", "CylinderCollider"}};
    return {{"type", "BoxCollider"}};
}

// The parts of a model with a collider each: points, containers, rig objects and the model's own components go.
bool KeepParts(Json& node) {
    // Works from the leaves up. The result tells the parent whether anything is left in this
    // branch, so empty groups disappear while groups with visible parts stay and keep their
    // transforms. Only components and children are touched; other members, such as the id or the
    // bodies RiderKnockedOut() stores under a key of its own, pass through.
    Json components = Json::array();
    if (node.contains("components"))
        for (const Json& c : node["components"]) {
            const std::string type = c.value("type", "");
            if (type == "MeshFilter" || type == "MeshRenderer") components.push_back(c);
        }
    // Read before the old components are erased below. The collider is derived from the mesh, so
    // each visible part can be hit in its own shape.
    const std::string mesh = MeshShapeOf(node);
    if (!mesh.empty()) components.push_back(ColliderFor(mesh));
    Json children = Json::array();
    if (node.contains("children"))
        for (Json& child : node["children"])
            if (KeepParts(child)) children.push_back(child);
    // Erased and added again so that components come before children in the file, and neither is
    // written as an empty list.
    node.erase("components");
    node.erase("children");
    if (!components.empty()) node["components"] = components;
    if (!children.empty()) node["children"] = children;
    return !components.empty() || !children.empty();
}

// Made from the finished gameplay model, so it has the row's colours, shape and extra parts.
// Objects without a mesh, such as the jet bike's fuel canvas, fall away in KeepParts().
Json BikeKnockedOut(const Json& gameplay, const std::string& name) {
    Json root = gameplay["objects"][0];
    KeepParts(root);
    root["name"] = name;
    // The components that referred to objects by id are gone, so the ids serve nothing any more.
    ForEach(root, [](Json& node) { node.erase("id"); });
    // One body on the root carries the colliders of all the parts below, so the bike tumbles in
    // one piece.
    root["components"] = Json::array({{{"type", "Rigidbody"}, {"fields", {{"mass", 12}, {"angularDrag", 0.5}}}}});
    return {{"objects", Json::array({root})}};
}

// Works in three steps: work out a body and joint for each bone, strip the model to its visible
// parts, then attach the bodies. The bones are found by their ids in the rig, so the gameplay
// model has to carry them.
Json RiderKnockedOut(const Json& gameplay, const std::string& name) {
    Json root = gameplay["objects"][0];
    // Each bone a body, joined to the body it hangs from.
    struct Bone {
        // The bone's id in the fallback model's rig; `parent` is the id of the body its joint
        // holds on to.
        const char* id;
        double mass;
        const char* parent;  // null for the hips
        // Joint limits in degrees. The twist counts both ways, so 15 allows -15 to 15.
        double twist, swing1, swing2;
    };
    // The bones form a tree with the hips as its root. The masses add up to 16.1, against 12 for
    // the bike. Knees and elbows get a wide first swing and little of the rest, so they bend much
    // like hinges.
    const Bone bones[] = {{"hips", 3, nullptr, 0, 0, 0},
                          {"spine", 3, "hips", 15, 30, 20},
                          {"head", 1.5, "spine", 30, 40, 30},
                          {"leftUpperArm", 1, "spine", 40, 80, 40},
                          {"rightUpperArm", 1, "spine", 40, 80, 40},
                          {"leftForearm", 0.8, "leftUpperArm", 10, 90, 10},
                          {"rightForearm", 0.8, "rightUpperArm", 10, 90, 10},
                          {"leftThigh", 1.5, "hips", 20, 70, 30},
                          {"rightThigh", 1.5, "hips", 20, 70, 30},
                          {"leftShin", 1, "leftThigh", 5, 90, 5},
                          {"rightShin", 1, "rightThigh", 5, 90, 5}};
    // Points into `bones`, which lives until the function returns.
    std::map<std::string, const Bone*> byId;
    for (const Bone& bone : bones)
        byId[bone.id] = &bone;
    std::set<std::string> found;
    ForEach(root, [&](Json& node) {
        auto it = byId.find(node.value("id", ""));
        if (it == byId.end()) return;
        const Bone& bone = *it->second;
        found.insert(bone.id);
        Json components = Json::array();
        components.push_back({{"type", "Rigidbody"}, {"fields", {{"mass", bone.mass}}}});
        // The hips are the root of the tree and hang from nothing, so they get a body but no
        // joint.
        if (bone.parent)
            components.push_back({{"type", "CharacterJoint"},
                                  {"fields",
                                   {{"connectedBody", bone.parent},
                                    {"anchor", Vec(0, 0, 0)},
                                    {"axis", Vec(0, 1, 0)},
                                    {"swingAxis", Vec(1, 0, 0)},
                                    {"lowTwistLimit", {{"limit", -bone.twist}}},
                                    {"highTwistLimit", {{"limit", bone.twist}}},
                                    {"swing1Limit", {{"limit", bone.swing1}}},
                                    {"swing2Limit", {{"limit", bone.swing2}}}}}});
        // Kept under a key of its own for now, because KeepParts() would throw a Rigidbody or a
        // joint out of "components".
        node["bodyComponents"] = components;
    });
    // Without this check, a renamed bone would leave joints that name a body the model does not
    // have.
    if (found.size() != byId.size())
        throw std::runtime_error("the fallback rider lacks a bone of the knocked-out model");
    // A bone needs a mesh on itself or below it to get through this step; one without would be
    // dropped along with its body.
    KeepParts(root);
    // Bones keep their ids (the joints name them) and take their body after the parts are sorted out.
    ForEach(root, [](Json& node) {
        if (!node.contains("bodyComponents")) {
            node.erase("id");
            return;
        }
        // The part's own mesh and collider, if it has them, come first and the body and joint
        // after them.
        Json components = node.value("components", Json::array());
        for (const Json& c : node["bodyComponents"])
            components.push_back(c);
        node.erase("bodyComponents");
        // Keep the object's members in their usual order: id, name, transform, components, children.
        Json ordered;
        // Only the five members named here are carried over to the rebuilt object, so a bone that
        // gains another kind of member needs it added to this step.
        for (const char* key : {"id", "name", "transform"})
            if (node.contains(key)) ordered[key] = node[key];
        ordered["components"] = components;
        if (node.contains("children")) ordered["children"] = node["children"];
        node = ordered;
    });
    root["name"] = name;
    return {{"objects", Json::array({root})}};
}

// ---------------------------------------------------------------------------------------------------------------
// Catalogue and configuration assets.

std::string Guid(Kind kind, int id) {
    // Always the same for the same kind and id, so configuration, catalogue and maps agree without
    // sharing a table, and a second run changes nothing. The gameplay model of bike 7 is "5c1d",
    // "02", 22 zeros and "0007": 4 + 2 + 22 + 4 = 32 digits. Ids above 9999 would make it longer.
    char text[40];
    std::snprintf(text, sizeof text, "5c1d%02d%022d%04d", static_cast<int>(kind), 0, id);
    return text;
}

// Relative to the content directory. The same text goes into the catalogue and, behind `content`,
// into the path that is written.
std::string TemplateFile(const Row& row, const char* what) {
    return "templates/Skins/" + row.kind + "/" + row.SkinId() + " " + what + ".json";
}

// One entry on one line, starting with the address: RewriteCatalogue() recognises the entries it
// has to replace by exactly that beginning, so the spacing and the order of the first member
// matter.
std::string CatalogueEntry(const Row& row, const char* what, Kind kind) {
    return "{\"address\": " + Quote("Skins/" + row.kind + "/" + row.SkinId() + " " + what) +
           ", \"file\": " + Quote(TemplateFile(row, what)) +
           ", \"type\": \"GameObject\", \"guid\": " + Quote(Guid(kind, row.id)) + "}";
}

// ---------------------------------------------------------------------------------------------------------------
// Shop icons: flat shapes, 4 x 4 supersampled, painted back to front.

constexpr int kIconSize = 256;

// Channels from 0 to 1, not multiplied by alpha.
struct Rgba {
    double r = 0, g = 0, b = 0, a = 1;
};

// Expects "#RRGGBB" and gives an opaque colour: "#FF6FB5" becomes 1, 111 / 255 = 0.435 and 181 /
// 255 = 0.710.
Rgba Hex(const std::string& hex) {
    const unsigned value = std::stoul(hex.substr(1), nullptr, 16);
    return {((value >> 16) & 0xFF) / 255.0, ((value >> 8) & 0xFF) / 255.0, (value & 0xFF) / 255.0, 1};
}

// Moves each channel the share t of the way to white: 0.2 at t = 0.72 becomes 0.2 + 0.8 * 0.72 =
// 0.776. Alpha stays.
Rgba Lighten(Rgba c, double t) {
    return {c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t, c.a};
}

// One shape: inside when its distance function is negative.
struct Shape {
    // Takes a point in icon pixels, with y growing downwards. The functions below copy their
    // numbers into the lambda, because it is called long after they have returned.
    std::function<double(double, double)> distance;
    Rgba colour;
};

Shape Disc(double cx, double cy, double r, Rgba colour) {
    return {[=](double x, double y) { return std::hypot(x - cx, y - cy) - r; }, colour};
}

// The width lies half inside and half outside the radius: a wheel of radius 42 and width 13 covers
// 35.5 to 48.5 from its centre.
Shape Ring(double cx, double cy, double r, double width, Rgba colour) {
    return {[=](double x, double y) { return std::abs(std::hypot(x - cx, y - cy) - r) - width / 2; }, colour};
}

// A thick line with round ends.
Shape Bar(double ax, double ay, double bx, double by, double r, Rgba colour) {
    return {[=](double x, double y) {
                const double dx = bx - ax, dy = by - ay;
                // How far along the line the nearest point lies, from 0 at a to 1 at b. Clamping
                // it is what rounds the ends. The two ends must differ, or this divides by zero.
                const double t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
                return std::hypot(x - ax - t * dx, y - ay - t * dy) - r;
            },
            colour};
}

Shape RoundedSquare(double inset, double radius, Rgba colour) {
    return {[=](double x, double y) {
                // Half the side of an inner square, shrunk by the radius, from which the corners
                // are rounded. Inset 4 and radius 36 give 128 - 4 - 36 = 88; adding the radius
                // back puts the edge 124 from the centre, at 4 and 252.
                const double half = kIconSize / 2.0 - inset - radius;
                const double qx = std::abs(x - kIconSize / 2.0) - half, qy = std::abs(y - kIconSize / 2.0) - half;
                return std::hypot(std::max(qx, 0.0), std::max(qy, 0.0)) + std::min(std::max(qx, qy), 0.0) - radius;
            },
            colour};
}

// Uses only the row's palette, so two bikes with the same two colours get the same picture
// whatever their shapes. The list runs from back to front: the frame covers the wheels, and the
// crank's disc covers the tubes that meet there.
std::vector<Shape> BikeIconShapes(const Row& row) {
    const Rgba main = Hex(kColours.at(row.palette[0])), trim = Hex(kColours.at(row.palette[1]));
    const Rgba tyre = Hex("#202124");
    // The joints of the frame are named once and shared by the tubes, so moving one keeps the bike
    // connected.
    const double rearX = 74, frontX = 182, wheelY = 168, wheel = 42;
    const double seatX = 108, seatY = 104, headX = 170, headY = 100, crankX = 124;
    return {
        Ring(rearX, wheelY, wheel, 13, tyre),
        Ring(frontX, wheelY, wheel, 13, tyre),
        Disc(rearX, wheelY, 9, trim),
        Disc(frontX, wheelY, 9, trim),
        Bar(rearX, wheelY, crankX, wheelY, 7, main),
        Bar(rearX, wheelY, seatX, seatY, 7, main),
        Bar(crankX, wheelY, seatX, seatY, 8, main),
        Bar(crankX, wheelY, headX, headY, 8, main),
        Bar(seatX, seatY, headX, headY, 8, main),
        Bar(headX, headY, frontX, wheelY, 7, main),
        Bar(seatX - 16, seatY - 10, seatX + 10, seatY - 10, 7, trim),
        Bar(headX, headY, headX + 6, headY - 24, 6, main),
        Bar(headX - 8, headY - 26, headX + 18, headY - 26, 6, trim),
        Disc(crankX, wheelY, 11, trim),
    };
}

// Also drawn from the palette alone; shape and head item do not show. The order makes the body
// cover the tops of the arms and legs and the head cover the body: the body reaches up to 124 - 33
// = 91 and the head down to 70 + 36 = 106, so no gap opens between them.
std::vector<Shape> RiderIconShapes(const Row& row) {
    const Rgba clothes = Hex(kColours.at(row.palette[0])), trousers = Hex(kColours.at(row.palette[1]));
    const Rgba skin = Hex(kColours.at(row.palette[2])), dark = Hex("#202124");
    return {
        Bar(110, 160, 106, 218, 15, trousers),
        Bar(146, 160, 150, 218, 15, trousers),
        Bar(96, 124, 74, 170, 11, clothes),
        Bar(160, 124, 182, 170, 11, clothes),
        Disc(74, 172, 11, skin),
        Disc(182, 172, 11, skin),
        Bar(128, 124, 128, 160, 33, clothes),
        Disc(128, 70, 36, skin),
        Disc(116, 66, 5, dark),
        Disc(140, 66, 5, dark),
        Bar(118, 86, 138, 86, 3, dark),
    };
}

// The icon of a row: its picture on a tile of its main colour.
std::vector<uint8_t> DrawIcon(const Row& row) {
    const Rgba main = Hex(kColours.at(row.palette[0]));
    // Two tiles make the frame: the larger in the main colour shows as a border of 14 - 4 = 10
    // pixels around a much paler one, against which parts in the main colour stand out.
    std::vector<Shape> shapes = {RoundedSquare(4, 36, main), RoundedSquare(14, 28, Lighten(main, 0.72))};
    const std::vector<Shape> picture = row.kind == "Bike" ? BikeIconShapes(row) : RiderIconShapes(row);
    shapes.insert(shapes.end(), picture.begin(), picture.end());

    constexpr int kSamples = 4;
    std::vector<uint8_t> pixels(kIconSize * kIconSize * 4);
    for (int y = 0; y < kIconSize; ++y)
        for (int x = 0; x < kIconSize; ++x) {
            // Starts transparent, so samples outside the outer tile add nothing.
            Rgba sum{0, 0, 0, 0};
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx) {
                    // Sample points sit in the middle of a 4 x 4 grid within the pixel, at 0.125,
                    // 0.375, 0.625 and 0.875.
                    const double px = x + (sx + 0.5) / kSamples, py = y + (sy + 0.5) / kSamples;
                    Rgba c{0, 0, 0, 0};
                    // The last shape that contains the point wins. All colours are opaque, so no
                    // mixing is needed here; soft edges come from averaging the 16 samples.
                    for (const Shape& shape : shapes)
                        if (shape.distance(px, py) < 0) c = shape.colour;
                    // Premultiplied, so the transparent corners do not darken the edge.
                    sum.r += c.r * c.a, sum.g += c.g * c.a, sum.b += c.b * c.a, sum.a += c.a;
                }
            uint8_t* p = &pixels[(y * kIconSize + x) * 4];
            // The share of covered samples: 8 of 16 give 0.5, stored as 128.
            const double a = sum.a / (kSamples * kSamples);
            // Divides by the summed alpha, not by 16, to undo the premultiplying: an edge pixel
            // keeps its full colour and only its alpha drops. A pixel with no covered sample
            // becomes 0 and is not divided by zero.
            auto channel = [&](double v) { return uint8_t(std::lround(sum.a > 0 ? v / sum.a * 255 : 0)); };
            p[0] = channel(sum.r), p[1] = channel(sum.g), p[2] = channel(sum.b);
            p[3] = uint8_t(std::lround(a * 255));
        }
    return pixels;
}

// Relative to the content directory, for both the file that is written and the catalogue entry.
std::string IconFile(const Row& row) {
    return "sprites/Skins/" + row.kind + "/" + row.SkinId() + ".png";
}

// Begins like CatalogueEntry() does, for the same reason: the next run has to find and replace it.
std::string IconEntry(const Row& row, Kind kind) {
    return "{\"address\": " + Quote("Skins/" + row.kind + "/" + row.SkinId() + " Icon") +
           ", \"file\": " + Quote(IconFile(row)) + ", \"type\": \"Sprite\", \"guid\": " + Quote(Guid(kind, row.id)) +
           "}";
}

// Links a skin's configuration to one of its models. The GUID is the one the catalogue entry of
// the same kind and id carries.
std::string MapEntry(const Row& row, Kind kind) {
    return "    {\"key\": {\"resource\": " + Quote(ConfigPath(row)) +
           "}, \"value\": {\"guid\": " + Quote(Guid(kind, row.id)) + "}}";
}

// Joins the entries with a comma after all but the last, as JSON allows no trailing one. The
// closing bracket's indent fits the place where main() puts the map.
std::string Map(const std::vector<std::string>& entries) {
    if (entries.empty()) return "[]";
    std::string text = "[\n";
    for (size_t i = 0; i < entries.size(); ++i)
        text += entries[i] + (i + 1 < entries.size() ? ",\n" : "\n");
    return text + "  ]";
}

// Replaces every "Skins/" entry of the catalogue (one entry a line) with `entries`, in the place of the first.
bool RewriteCatalogue(const fs::path& file, const std::vector<std::string>& entries) {
    // Works on lines rather than parsed JSON, so that foreign entries and everything around the
    // list come out as they were.
    std::string text;
    if (!ReadFile(file, text)) {
        std::fprintf(stderr, "cannot read %s\n", file.string().c_str());
        return false;
    }
    std::vector<std::string> lines = Split(text, '\n');
    // Split() gives an empty last cell for the final newline. Dropping it keeps the file from
    // growing by a blank line on each run.
    if (!lines.empty() && lines.back().empty()) lines.pop_back();
    size_t open = 0;
    while (open < lines.size() && lines[open].find("\"entries\": [") == std::string::npos)
        ++open;
    // Runs over the lines whose first character after the indent is "{", which are the entries. It
    // stops at the first other line, and that has to hold the closing bracket.
    size_t close = open + 1;
    while (close < lines.size() && lines[close].find_first_not_of(' ') != std::string::npos &&
           lines[close][lines[close].find_first_not_of(' ')] == '{')
        ++close;
    // A catalogue laid out in another way is refused here, before anything is written to it.
    if (open >= lines.size() || close >= lines.size() || lines[close].find(']') == std::string::npos) {
        std::fprintf(stderr, "%s: expected an \"entries\" list with one entry a line\n", file.string().c_str());
        return false;
    }
    std::vector<std::string> kept;
    size_t insertAt = std::string::npos;
    std::string indent = "    ";
    for (size_t i = open + 1; i < close; ++i) {
        std::string line = lines[i];
        // Commas are taken off and set again when the list is written, because another entry may
        // now be the last.
        if (!line.empty() && line.back() == ',') line.pop_back();
        // The new entries take the indent of the list's last entry; the four spaces above serve an
        // empty list.
        indent = line.substr(0, line.find_first_not_of(' '));
        if (line.find("{\"address\": \"Skins/") != std::string::npos) {
            // The number of foreign entries before the first skin entry. From A, S1, B, S2 the
            // list keeps A and B and notes 1, so the new entries go between A and B.
            if (insertAt == std::string::npos) insertAt = kept.size();
            continue;
        }
        kept.push_back(line);
    }
    // No skin entry yet, so the new ones go to the front.
    if (insertAt == std::string::npos) insertAt = 0;
    std::vector<std::string> all(kept.begin(), kept.begin() + insertAt);
    for (const std::string& entry : entries)
        all.push_back(indent + entry);
    all.insert(all.end(), kept.begin() + insertAt, kept.end());

    std::string out;
    // Put together again in three pieces: the lines up to the opening bracket, the merged entries,
    // and the lines from the closing bracket on.
    for (size_t i = 0; i <= open; ++i)
        out += lines[i] + "\n";
    for (size_t i = 0; i < all.size(); ++i)
        out += all[i] + (i + 1 < all.size() ? ",\n" : "\n");
    for (size_t i = close; i < lines.size(); ++i)
        out += lines[i] + "\n";
    return WriteFile(file, out);
}

// Reports its own errors and returns false, since main() calls it outside its try block. On
// failure `json` stays as it was.
bool LoadFallback(const fs::path& file, Json& json) {
    std::string text;
    if (!ReadFile(file, text)) {
        std::fprintf(stderr, "cannot read %s\n", file.string().c_str());
        return false;
    }
    try {
        json = Json::parse(text);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", file.string().c_str(), e.what());
        return false;
    }
    return true;
}

// Removes the files of `dir` with that extension that are not in `written`.
void RemoveStale(const fs::path& dir, const std::set<fs::path>& written, const char* extension = ".json") {
    // Nothing to clean when the folder does not exist; directory_iterator would throw on it.
    if (!fs::exists(dir)) return;
    // Paths are compared as written, so `written` has to be built from the same content directory
    // as `dir`. Subfolders are not entered, and the fallback models lie one level above the
    // folders main() passes, so they stay.
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().extension() == extension && !written.count(entry.path())) fs::remove(entry.path());
}

}  // namespace

// Reads and checks the whole table and loads both fallback models before the first file is
// written. Returns 2 for wrong usage and 1 for any reported error. An error during writing leaves
// the files written until then in place; a further run writes all of them again.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s SKIN_TABLE.csv CONTENT_DIR\n", argv[0]);
        return 2;
    }
    std::ifstream table(argv[1]);
    if (!table) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    std::vector<Row> rows;
    std::string line;
    for (int number = 1; std::getline(table, line); ++number) {
        if (line.empty() || line[0] == '#') continue;
        const std::vector<std::string> cells = Split(line, ',');
        // There is no quoting in the table, so a comma inside a name would count as a further cell
        // and be refused here.
        if (cells.size() != 9) {
            std::fprintf(stderr, "line %d: expected 9 cells, found %zu\n", number, cells.size());
            return 1;
        }
        // std::stoi throws when a cell does not start with a number or the number does not fit an
        // int.
        try {
            rows.push_back({cells[0], std::stoi(cells[1]), cells[2], std::stoi(cells[3]), cells[4], cells[5],
                            Split(cells[6], '/'), cells[7], cells[8], number});
        } catch (const std::exception&) {
            std::fprintf(stderr, "line %d: id and price are whole numbers\n", number);
            return 1;
        }
    }
    if (!Check(rows)) return 1;

    const fs::path content = argv[2];
    const fs::path resources = content / "resources";
    const fs::path templates = content / "templates" / "Skins";
    Json fallbackBike, fallbackRider;
    if (!LoadFallback(templates / "Fallback Bike Gameplay.json", fallbackBike) ||
        !LoadFallback(templates / "Fallback Player Gameplay.json", fallbackRider))
        return 1;

    try {
        auto write = [](const fs::path& file, const std::string& text) {
            if (!WriteFile(file, text)) throw std::runtime_error("cannot write " + file.string());
        };
        // Collected over both kinds and written last, so the catalogue is changed only once every
        // model and icon it names has been written.
        std::vector<std::string> catalogue;
        std::map<std::string, std::vector<std::string>> gameplayMap, ragdollMap;
        for (const auto& [kind, catalogPath] : kCatalogues) {
            // The files written for this kind, one set for each folder cleaned after the loop.
            std::set<fs::path> written, models, icons;
            std::string list;
            for (const Row& row : rows) {
                if (row.kind != kind) continue;
                const std::string path = ConfigPath(row);
                const Kind iconKind = kind == "Bike" ? BikeIcon : PlayerIcon;
                std::string config = "{\"type\": \"SkinConfig\", \"fields\": {\"id\": " + std::to_string(row.id) +
                                     ", \"price\": " + std::to_string(row.price) +
                                     ", \"spriteReference\": {\"guid\": " + Quote(Guid(iconKind, row.id)) + "}" +
                                     ", \"purchaseType\": " + Quote(row.purchaseType) +
                                     ", \"skinType\": " + Quote(row.kind) + ", \"skinName\": " + Quote(row.name) +
                                     ", \"productId\": " + Quote(row.productId) + "}}\n";
                const fs::path file = resources / (path + ".json");
                write(file, config);
                written.insert(file);
                // Rows are taken in table order, so the table decides the order of the skins in
                // this list.
                list += std::string(list.empty() ? "" : ",\n") + "  {\"resource\": " + Quote(path) + "}";

                const fs::path iconFile = content / IconFile(row);
                // stbi_write_png does not create folders, unlike WriteFile(). It returns 0 when
                // the file cannot be written.
                fs::create_directories(iconFile.parent_path());
                const std::vector<uint8_t> icon = DrawIcon(row);
                if (!stbi_write_png(iconFile.string().c_str(), kIconSize, kIconSize, 4, icon.data(), kIconSize * 4))
                    throw std::runtime_error("cannot write " + iconFile.string());
                icons.insert(iconFile);
                catalogue.push_back(IconEntry(row, iconKind));

                const bool bike = kind == "Bike";
                const Json gameplay = bike ? BikeModel(fallbackBike, row) : RiderModel(fallbackRider, row);
                const fs::path gameplayFile = content / TemplateFile(row, "Gameplay");
                write(gameplayFile, Dump(gameplay));
                models.insert(gameplayFile);
                const Kind gameplayKind = bike ? BikeGameplay : PlayerGameplay;
                catalogue.push_back(CatalogueEntry(row, "Gameplay", gameplayKind));
                gameplayMap[kind].push_back(MapEntry(row, gameplayKind));
                // Only the knocked-out model is left out: icon, gameplay model and their entries
                // are already done above, and the ragdoll map simply has no key for this bike.
                if (row.SkinId() == kAnimalBike) continue;
                const std::string ragdollName = row.SkinId() + " Ragdoll";
                // Derived from the gameplay model just made, not from the fallback, so both look
                // alike.
                const Json ragdoll =
                    bike ? BikeKnockedOut(gameplay, ragdollName) : RiderKnockedOut(gameplay, ragdollName);
                const fs::path ragdollFile = content / TemplateFile(row, "Ragdoll");
                write(ragdollFile, Dump(ragdoll));
                models.insert(ragdollFile);
                const Kind ragdollKind = bike ? BikeRagdoll : PlayerRagdoll;
                catalogue.push_back(CatalogueEntry(row, "Ragdoll", ragdollKind));
                ragdollMap[kind].push_back(MapEntry(row, ragdollKind));
            }
            // Runs only after all rows of the kind are written; earlier, the sets would be
            // incomplete and files still in use would be deleted.
            RemoveStale(resources / "Skins" / kind / "Configs", written);
            RemoveStale(templates / kind, models);
            RemoveStale(content / "sprites" / "Skins" / kind, icons, ".png");
            write(resources / (catalogPath + ".json"),
                  "{\"type\": \"SkinConfigsCatalog\", \"fields\": {\"_configs\": [\n" + list + "\n]}}\n");
        }

        // The fallbacks were only ever copied, so these come out in the plain colours of their
        // gameplay models.
        write(templates / "Fallback Bike Ragdoll.json", Dump(BikeKnockedOut(fallbackBike, "Fallback Bike Ragdoll")));
        write(templates / "Fallback Player Ragdoll.json",
              Dump(RiderKnockedOut(fallbackRider, "Fallback Player Ragdoll")));
        // Skins are named by GUID through the maps, while the fallback models are named by file
        // and so need no catalogue entry from this tool.
        write(resources / "Skins/Bike/BikeSkinsConfig.json",
              "{\"type\": \"BikeSkinsConfig\", \"fields\": {\n  \"bikeGameplayPrefabs\": " + Map(gameplayMap["Bike"]) +
                  ",\n  \"bikeRagdollPrefabs\": " + Map(ragdollMap["Bike"]) +
                  ",\n  \"bikePickupOfferRefs\": [],\n"
                  "  \"fallbackBikeGameplay\": {\"file\": \"templates/Skins/Fallback Bike Gameplay.json\"},\n"
                  "  \"fallbackBikeRagdoll\": {\"file\": \"templates/Skins/Fallback Bike Ragdoll.json\"}\n}}\n");
        write(resources / "Skins/Player/Player Skins Config mobile.json",
              "{\"type\": \"PlatformPlayerSkinsConfig\", \"fields\": {\n  \"playerGameplayRefs\": " +
                  Map(gameplayMap["Player"]) + ",\n  \"playerRagdollRefs\": " + Map(ragdollMap["Player"]) +
                  ",\n  \"playerDancingOfferRefs\": [],\n"
                  "  \"fallbackPlayerGameplay\": {\"file\": \"templates/Skins/Fallback Player Gameplay.json\"},\n"
                  "  \"fallbackPlayerRagdoll\": {\"file\": \"templates/Skins/Fallback Player Ragdoll.json\"}\n}}\n");
        // Prints its own message, so only the exit code is left to set.
        if (!RewriteCatalogue(content / "catalog.json", catalogue)) return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
