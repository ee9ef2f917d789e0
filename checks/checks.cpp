#include "checks/checks.h"

namespace checks {

const std::array<Level1Cell, 20> level1Cells{};
const Grille leftGrille{};
const Grille middleGrille{};
const Grille rightGrille{};
const std::array<std::u16string_view, 8> letterTable{};

int rowCode(const Grille&, int) { return 0; }
std::u16string readThrough(const Grille&) { return {}; }
int mirrorClass(int, int) { return 0; }
int quarterTurnClass(int, int) { return 0; }

}  // namespace checks
