// Resource identifiers the game reads, by what they hold.
#pragma once

namespace tn::gen::id {

// RP1
constexpr int kTitleWalkerSet = 1024;  // enemy type 1
constexpr int kBomberSet = 1025;       // enemy type 0
constexpr int kPromptSet = 1026;
constexpr int kEffectSet = 1027;
constexpr int kHeroSet = 1028;
constexpr int kShooterSet = 1029;  // enemy type 2
constexpr int kCritterSet = 1030;  // enemy type 4
constexpr int kChargerSet = 1031;  // boss part 7
constexpr int kGunnerSet = 1032;   // boss part 5
constexpr int kCoreSet = 1033;     // boss part 6
constexpr int kMainData = 1034;
constexpr int kMapLayout = 1035;
constexpr int kFramePieces = 1036;
// Sets and tables are numbered independently: kBomberSet and kBomberTable are 13 apart, kHeroSet
// and kHeroTable 21, so neither can be computed from the other.
constexpr int kWalkerTable = 1037;
constexpr int kBomberTable = 1038;
constexpr int kPromptTable = 1039;
constexpr int kFont = 1040;
constexpr int kItems = 1041;
constexpr int kCrates = 1042;
constexpr int kGates = 1043;
constexpr int kEffects = 1044;
constexpr int kMapNodes = 1045;
constexpr int kMisc = 1046;
constexpr int kPlatforms = 1047;
constexpr int kShots = 1048;
constexpr int kHeroTable = 1049;
constexpr int kShip = 1050;
constexpr int kPanelBorder = 1051;
constexpr int kWeapons = 1052;
constexpr int kShooterTable = 1053;
constexpr int kCritterTable = 1054;
constexpr int kCaptionBox = 1055;
constexpr int kHighlightBar = 1056;
constexpr int kTurretTable = 1057;
constexpr int kRing = 1058;
constexpr int kChargerTable = 1059;
constexpr int kGunnerTable = 1060;
constexpr int kCoreTable = 1061;
// The tilesets are spread over two groups (1062 here, 2085, 2088 and 2089 below), so an id cannot
// be had by adding the tileset number to kTileset0. The loading screens are split in the same way.
constexpr int kTileset3 = 1062;
constexpr int kLoading0 = 1067;
constexpr int kInfoBox = 1082;
constexpr int kLogo = 1084;
constexpr int kStatusBar = 1087;
constexpr int kIconStrip = 1088;
constexpr int kPortraits = 1089;
// addFont() stores nine bytes under each of the two palette ids, three colours in the order of the
// font sheet's palette indices.
constexpr int kBlackPalette = 1094;
constexpr int kRedPalette = 1095;

// RP2
constexpr int kEnemyBoxes = 2049;
constexpr int kBodyFile = 2066;
constexpr int kTileset0 = 2085;
constexpr int kLoading1 = 2086;
constexpr int kLoading2 = 2087;
constexpr int kTileset1 = 2088;
constexpr int kTileset2 = 2089;
constexpr int kLock = 2090;
// Slot n is kFirstSound + n. Slot 6 ends at 2097 and kTexts follows directly, so an eighth sound
// would collide with it.
constexpr int kFirstSound = 2091;  // 2091..2097, sound slots 0..6
constexpr int kTexts = 2098;

// RP3
constexpr int kEnding = 3072;

}  // namespace tn::gen::id
