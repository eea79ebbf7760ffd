// Writes the two skin catalogues from the one skin table (tools/skins/SkinTable.csv): for each kind, one skin
// configuration asset per row (Skins/<Kind>/Configs/<Kind><id>.json) and the catalogue that lists them in table
// order (Skins/Bike/BikeSkins.json, Skins/Player/PlayerSkinsAndroid.json). Configuration files of skins the table
// no longer lists are removed.
//
// The table is checked first, and nothing is written when it is wrong: ids unique per kind, known purchase types,
// a product id on every InApp and InAppPack skin and on no other, product ids unique and apart from the store's
// fixed products, the pack skins Bike7 and Player19 of type InAppPack.
//
// Run by hand from the repository root when the table changes; the output is committed:
//   g++ -std=c++20 -O2 tools/skins/GenerateSkins.cpp -o /tmp/generate-skins
//   /tmp/generate-skins tools/skins/SkinTable.csv content/resources
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Row {
    std::string kind;
    int id = 0;
    std::string purchaseType;
    int price = 0;
    std::string name;
    std::string productId;
    int line = 0;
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

const std::map<std::string, std::string> kCatalogues = {{"Bike", "Skins/Bike/BikeSkins"},
                                                        {"Player", "Skins/Player/PlayerSkinsAndroid"}};

std::vector<std::string> Split(const std::string& line) {
    std::vector<std::string> cells;
    std::stringstream in(line);
    std::string cell;
    while (std::getline(in, cell, ','))
        cells.push_back(cell);
    if (!line.empty() && line.back() == ',') cells.emplace_back();
    return cells;
}

std::string Quote(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

bool Fail(const Row& row, const std::string& message) {
    std::fprintf(stderr, "line %d (%s%d): %s\n", row.line, row.kind.c_str(), row.id, message.c_str());
    return false;
}

bool Check(const std::vector<Row>& rows) {
    bool ok = true;
    std::set<std::string> ids, products;
    const std::set<std::string> types = {"None", "Coin", "Ad", "InAppPack", "InApp"};
    for (const Row& row : rows) {
        const std::string id = row.kind + std::to_string(row.id);
        const bool inApp = row.purchaseType == "InApp" || row.purchaseType == "InAppPack";
        if (!kCatalogues.count(row.kind)) ok = Fail(row, "unknown kind " + row.kind);
        if (!types.count(row.purchaseType)) ok = Fail(row, "unknown purchase type " + row.purchaseType);
        if (!ids.insert(id).second) ok = Fail(row, "id listed twice");
        if (row.name.empty()) ok = Fail(row, "no name");
        if (inApp && row.productId.empty()) ok = Fail(row, "an in-app skin needs a product id");
        if (!inApp && !row.productId.empty()) ok = Fail(row, "only in-app skins have a product id");
        if (!row.productId.empty() && !products.insert(row.productId).second) ok = Fail(row, "product id used twice");
        if (kFixedProducts.count(row.productId)) ok = Fail(row, "product id is one of the store's own products");
        if (row.purchaseType == "Coin" && row.price <= 0) ok = Fail(row, "a coin skin needs a price");
        if (row.purchaseType == "Ad" && (row.price < 2 || row.price > 5)) ok = Fail(row, "an ad skin costs 2-5 ads");
        if ((id == "Bike7" || id == "Player19") && row.purchaseType != "InAppPack")
            ok = Fail(row, "the pack skins are InAppPack");
    }
    for (const char* pack : {"Bike7", "Player19"})
        if (!ids.count(pack)) {
            std::fprintf(stderr, "the pack skin %s is missing\n", pack);
            ok = false;
        }
    return ok;
}

std::string ConfigPath(const Row& row) {
    return "Skins/" + row.kind + "/Configs/" + row.kind + std::to_string(row.id);
}

bool WriteFile(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out << text;
    return bool(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s SKIN_TABLE.csv RESOURCES_DIR\n", argv[0]);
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
        const std::vector<std::string> cells = Split(line);
        if (cells.size() != 6) {
            std::fprintf(stderr, "line %d: expected 6 cells, found %zu\n", number, cells.size());
            return 1;
        }
        try {
            rows.push_back({cells[0], std::stoi(cells[1]), cells[2], std::stoi(cells[3]), cells[4], cells[5], number});
        } catch (const std::exception&) {
            std::fprintf(stderr, "line %d: id and price are whole numbers\n", number);
            return 1;
        }
    }
    if (!Check(rows)) return 1;

    const fs::path resources = argv[2];
    for (const auto& [kind, catalogue] : kCatalogues) {
        std::set<fs::path> written;
        std::string list;
        for (const Row& row : rows) {
            if (row.kind != kind) continue;
            const std::string path = ConfigPath(row);
            std::string config = "{\"type\": \"SkinConfig\", \"fields\": {\"id\": " + std::to_string(row.id) +
                                 ", \"price\": " + std::to_string(row.price) +
                                 ", \"purchaseType\": " + Quote(row.purchaseType) +
                                 ", \"skinType\": " + Quote(row.kind) + ", \"skinName\": " + Quote(row.name) +
                                 ", \"productId\": " + Quote(row.productId) + "}}\n";
            const fs::path file = resources / (path + ".json");
            if (!WriteFile(file, config)) {
                std::fprintf(stderr, "cannot write %s\n", file.string().c_str());
                return 1;
            }
            written.insert(file);
            list += std::string(list.empty() ? "" : ",\n") + "  {\"resource\": " + Quote(path) + "}";
        }
        const fs::path configs = resources / "Skins" / kind / "Configs";
        for (const auto& entry : fs::directory_iterator(configs))
            if (entry.path().extension() == ".json" && !written.count(entry.path())) fs::remove(entry.path());
        const fs::path file = resources / (catalogue + ".json");
        if (!WriteFile(file, "{\"type\": \"SkinConfigsCatalog\", \"fields\": {\"_configs\": [\n" + list + "\n]}}\n")) {
            std::fprintf(stderr, "cannot write %s\n", file.string().c_str());
            return 1;
        }
    }
    return 0;
}
